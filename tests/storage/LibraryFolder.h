#pragma once
// A library built for a test: small clean discs in folders (or images) below one folder, and the
// library as a scan describes them, each disc's index digest made from the records it holds.

#include "common/CatalogueFolder.h"
#include "common/DiscImageMaker.h"
#include "model/IndexTable.h"
#include "model/Program.h"
#include "storage/IndexDigest.h"
#include "storage/Library.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <string>
#include <vector>

using TBlocks = std::vector<std::vector<std::string>>;

inline const std::vector<std::string> kIndexHeader{"cd",    "category", "title",     "vendor",   "description",
                                                   "price", "demo",     "shareware", "freeware", "ostalo"};

// An index record of the usual columns.
inline std::vector<std::string> IndexRecord(const std::string& cd, const std::string& title,
                                            const std::string& category = "Igre", const std::string& description = "") {
    return {cd, category, title, "Lumora", description, "10", "no", "no", "yes", "no"};
}

// The bytes of a table: one block per list, the header first.
inline QByteArray TableBytes(const TBlocks& blocks) {
    QByteArray bytes;
    for (const auto& block : blocks) {
        for (const std::string& value : block) bytes += QByteArray::fromStdString(value) + "\r\n";
        bytes += "\t\r\n";
    }
    return bytes;
}

// The digest a scan keeps for an index of these blocks.
inline std::vector<TIndexDigest> DigestOf(const TBlocks& index) {
    TIndexDigester digester;
    if (index.empty()) return {};
    const auto cd = static_cast<size_t>(ColumnIndex(index[0], "cd")),
               title = static_cast<size_t>(ColumnIndex(index[0], "title"));
    for (size_t r = 1; r < index.size(); ++r)
        digester.Add(cd < index[r].size() ? index[r][cd] : "", title < index[r].size() ? index[r][title] : "");
    return digester.Digest();
}

class LibraryFolder {
public:
    QString Path() const { return dir_.path(); }
    QString PathOf(const QString& relative) const { return dir_.filePath(relative); }

    void Write(const QString& relative, const QByteArray& bytes) const {
        QDir().mkpath(QFileInfo(PathOf(relative)).path());
        QFile file(PathOf(relative));
        if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    }

    // A clean disc folder: one group "Igre" of programs of the titles, each with its picture, one
    // banner, and the index's blocks, its header first.
    TLibraryDisc Disc(const QString& relative, int number, const std::vector<std::string>& titles,
                      const TBlocks& index) const {
        Write(relative + "/caption.txt", QByteArray("Serija ") + QByteArray::number(number) + "\r\n");
        Write(relative + "/groups.tbl", TableBytes({{"type", "name"}, {"0", "Igre"}}));
        Write(relative + "/groups.img", Strip(1, 40, 40));
        TBlocks programs{Columns()};
        for (const std::string& title : titles) {
            std::vector<std::string> values = Program("Igre", title);
            values[ColumnOf(TProgramField::Group)] = "Igre";
            programs.push_back(values);
        }
        Write(relative + "/0.tbl", TableBytes(programs));
        Write(relative + "/0.img", Strip(static_cast<int>(titles.size()), 150, 100));
        Write(relative + "/banners.tbl",
              TableBytes({{"hint", "action", "duration"}, {"Lumora", "http://lumora.example/", "4000"}}));
        Write(relative + "/banners.img", Strip(1, 468, 60));
        if (!index.empty()) Write(relative + "/index.tbl", TableBytes(index));
        TLibraryDisc disc;
        disc.Path = PathOf(relative);
        disc.RelativePath = relative;
        disc.Caption = QStringLiteral("Serija %1").arg(number);
        disc.Number = number;
        disc.Source = TDiscNumberSource::Caption;
        disc.IndexDigest = DigestOf(index);
        return disc;
    }

    // The same disc made into the image `relative`.iso; its folder is removed. Empty path when
    // the image could not be made.
    TLibraryDisc Image(const QString& relative, int number, const std::vector<std::string>& titles,
                       const TBlocks& index) const {
        TLibraryDisc disc = Disc(relative, number, titles, index);
        const QString image = PathOf(relative + ".iso");
        const bool made = MakeDiscImage(disc.Path, image);
        QDir(disc.Path).removeRecursively();
        disc.Path = made ? image : QString();
        disc.RelativePath = relative + ".iso";
        return disc;
    }

    // The library of the discs, ordered as a scan orders them.
    TLibrary Library(std::vector<TLibraryDisc> discs) const {
        std::stable_sort(discs.begin(), discs.end(), [](const TLibraryDisc& a, const TLibraryDisc& b) {
            if ((a.Number == 0) != (b.Number == 0)) return b.Number == 0;
            return a.Number != b.Number ? a.Number < b.Number : a.RelativePath < b.RelativePath;
        });
        for (TLibraryDisc& disc : discs)
            disc.SharesNumber =
                disc.Number > 0 && std::count_if(discs.begin(), discs.end(), [&](const TLibraryDisc& other) {
                                       return other.Number == disc.Number;
                                   }) > 1;
        return {Path(), std::move(discs)};
    }

private:
    static QByteArray Strip(int count, int width, int height) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        for (int i = 0; i < count; ++i) CatalogueFolder::Solid(width, height, Qt::darkCyan).SaveToStream(buffer);
        return buffer.data();
    }

    QTemporaryDir dir_;
};
