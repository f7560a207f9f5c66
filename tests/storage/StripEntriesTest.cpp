/*
 * Writes strips of solid bitmaps into a temporary catalogue folder and checks what TStripEntries
 * gives back for a wanted number of entries. The reading is done either when Take is called or
 * beside the caller from the moment the object is made. Both ways must answer alike, so the first
 * two tests run their checks once for each. Take returns the entries read, whether the strip was
 * there, and the exception that ended the reading, which it hands over instead of throwing.
 */
#include "common/CatalogueFolder.h"
#include "platform/Exceptions.h"
#include "storage/StripEntries.h"

#include <QBuffer>
#include <QDir>
#include <future>
#include <gtest/gtest.h>

namespace {

// Solid entries of the given widths, then, when told, one that is not a bitmap.
QByteArray Strip(std::initializer_list<int> widths, bool badLast) {
    QBuffer strip;
    strip.open(QIODevice::WriteOnly);
    for (const int width : widths) CatalogueFolder::Solid(width, 3, Qt::blue).SaveToStream(strip);
    if (badLast) strip.write("XXnot a bitmap at all, but long enough to be read as one");
    return strip.data();
}

}  // namespace

// An entry that cannot be read matters only when it is among those wanted. With widths 4 and 5
// followed by the bad entry, asking for 2 gives both and no failure; asking for 3 gives the same
// two and the failure.
TEST(StripEntries, AnswersWhatReadingTheEntriesOneByOneMeets) {
    struct Case {
        const char* name;
        QByteArray strip;
        size_t wanted;
        std::vector<int> widths;
        bool fails;
    } cases[] = {
        {"a bad entry after the ones wanted is never met", Strip({4, 5}, true), 1, {4}, false},
        {"nor right after them", Strip({4, 5}, true), 2, {4, 5}, false},
        {"the bad entry ends the ones wanted", Strip({4, 5}, true), 3, {4, 5}, true},
        {"past the strip's end there are none", Strip({4}, false), 3, {4}, false},
        {"an empty strip holds none", QByteArray(), 2, {}, false},
        {"none wanted", Strip({4}, true), 0, {}, false},
    };
    for (const Case& c : cases) {
        for (const bool beside : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (beside ? ", read beside" : ", read when taken"));
            CatalogueFolder folder;
            folder.Write("0.img", c.strip);
            // Read beside, the reader is let run to its end before the count is given, as when
            // the table is slow.
            std::promise<void> stopped;
            // Declared after the promise so that it is destroyed first: the reader's callback
            // holds the promise by reference.
            std::unique_ptr<TStripEntries> strip;
            if (beside) {
                strip = TStripEntries::Beside(folder.Path() + "0.img", [&] { stopped.set_value(); });
                stopped.get_future().wait();
            } else {
                strip = std::make_unique<TStripEntries>(folder.Path() + "0.img");
            }
            const TStripEntries::TTaken entries = strip->Take(c.wanted);
            EXPECT_TRUE(entries.Present);
            std::vector<int> widths;
            for (size_t i = 0; i < entries.Read.size(); ++i) {
                EXPECT_TRUE(entries.At(i).Source);
                widths.push_back(entries.At(i).Size.width());
            }
            EXPECT_EQ(widths, c.widths);
            // Ends the test on a mismatch, because rethrowing a null exception pointer below would
            // be undefined behaviour.
            ASSERT_EQ(static_cast<bool>(entries.Failure), c.fails);
            if (c.fails) {
                EXPECT_THROW(std::rethrow_exception(entries.Failure), EInvalidGraphic);
            }
        }
    }
}

TEST(StripEntries, AMissingStripIsNoneAndAnUnreadableOneFailsEvenForNoEntries) {
    CatalogueFolder folder;
    // A folder under the strip's name exists but cannot be read as a file, so even Take(0) has to
    // report a failure.
    ASSERT_TRUE(QDir(folder.Path()).mkdir("1.img"));
    for (const bool beside : {false, true}) {
        SCOPED_TRACE(beside);
        auto open = [&](const char* name) {
            const QString path = folder.Path() + name;
            return beside ? TStripEntries::Beside(path) : std::make_unique<TStripEntries>(path);
        };
        EXPECT_FALSE(open("0.img")->Take(3).Present);
        const TStripEntries::TTaken entries = open("1.img")->Take(0);
        EXPECT_TRUE(entries.Present);
        EXPECT_TRUE(entries.Failure);
    }
}

TEST(StripEntries, ReadsEntriesAcrossManyWindowsAndCanBeDroppedUnasked) {
    CatalogueFolder folder;
    QByteArray strip;
    // Entries follow one another with nothing between them, so 2000 strips of one entry joined
    // together make one strip of 2000.
    for (int i = 0; i < 2000; ++i) strip += Strip({2}, false);
    folder.Write("0.img", strip);
    // As when the table fails: the reader is stopped and waited for, and nothing is left behind.
    { const std::unique_ptr<TStripEntries> dropped = TStripEntries::Beside(folder.Path() + "0.img"); }
    EXPECT_EQ(TStripEntries::Beside(folder.Path() + "0.img")->Take(2000).Read.size(), 2000u);
}
