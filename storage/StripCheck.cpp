/*
 * Reads a picture strip in order, counts its entries and reports where they disagree with the
 * table's records. The findings and the result say different things: a missing file, a short strip
 * or pictures of another size still return true, while an entry that does not decode or pictures
 * beyond the records return false. Read failures return true without a finding of their own.
 */
#include "storage/StripCheck.h"

#include "platform/Bitmap.h"
#include "platform/Exceptions.h"
#include "storage/ImageListReader.h"

namespace {

QString Pictures(int count) {
    return count == 1 ? QStringLiteral("1 picture") : QStringLiteral("%1 pictures").arg(count);
}
QString Records(int count) { return count == 1 ? QStringLiteral("1 record") : QStringLiteral("%1 records").arg(count); }

using TSeverity = TFinding::TSeverity;

// The height must match exactly. With StatesSideBySide a width of 20 also admits 40, 60 and 80,
// but not 50 (a remainder) or 100 (five pictures). The width is a divisor then, so it must not be
// zero.
bool Fits(const TBitmap& picture, const TPictureSize& size) {
    if (picture.Height() != size.Height) return false;
    if (picture.Width() == size.Width) return true;
    return size.StatesSideBySide && picture.Width() % size.Width == 0 && picture.Width() / size.Width >= 2 &&
           picture.Width() / size.Width <= 4;
}

}  // namespace

bool CheckStrip(const QString& path, const QString& file, int records, const TPictureSize& size, TFindings& findings) {
    TImageListReader strip(path);
    try {
        strip.Open();
    } catch (const EFOpenError&) {
        // No file and no records agree, so nothing is reported.
        if (records > 0)
            findings.Add(file, 0, {}, TSeverity::Warning,
                         QStringLiteral("there is no such file: none of the %1 has a picture").arg(Records(records)));
        return true;
    } catch (const Exception&) {
        return true;  // unreadable: the loader's finding
    }
    int entries = 0;
    while (!strip.AtEnd()) {
        TBitmap picture;
        try {
            strip.ReadBitmap(picture);
        } catch (const EFileReadError&) {
            return true;  // a read error: the loader's finding
        } catch (const Exception& e) {
            findings.Add(file, entries + 1, {}, TSeverity::Error,
                         QStringLiteral("the picture does not decode (%1); the pictures after it cannot be found")
                             .arg(e.Message()));
            // Leaves before the counts are compared, since the entries read so far are not the
            // strip's total.
            return false;
        }
        ++entries;
        // The picture is already counted, so entries is its number from 1. An empty one keeps its
        // record's place but has no size to check.
        if (!picture.Empty() && !Fits(picture, size))
            findings.AddRepeated(QStringLiteral("hold pictures of another size"), file, entries, {}, TSeverity::Warning,
                                 QStringLiteral("the picture is %1 × %2; %3 is %4 × %5")
                                     .arg(picture.Width())
                                     .arg(picture.Height())
                                     .arg(size.Drawn)
                                     .arg(size.Width)
                                     .arg(size.Height));
    }
    if (entries < records)
        findings.Add(
            file, entries + 1, {}, TSeverity::Error,
            QStringLiteral("the strip holds %1 for %2: record %3 is the first without a picture, and a picture "
                           "missing before it shows each later one on the record before its own")
                .arg(Pictures(entries), Records(records))
                .arg(entries + 1));
    else if (entries > records) {
        // With 12 pictures for 10 records the finding goes on 11, the first beyond the table, and
        // speaks of the last 2.
        findings.Add(
            file, records + 1, {}, TSeverity::Error,
            QStringLiteral("the strip holds %1 for %2: the last %3 belong to no record, and Save refuses to drop them")
                .arg(Pictures(entries), Records(records))
                .arg(entries - records));
        return false;
    }
    return true;
}
