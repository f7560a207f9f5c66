#pragma once
// A release folder built file by file for a test: tables in the writer's form, strips of
// solid-colour pictures.

#include "model/Program.h"
#include "platform/Bitmap.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

// A program record of every column with its category and title filled in, the rest empty.
inline std::vector<std::string> Program(const std::string& category, const std::string& title) {
    std::vector<std::string> values(Columns().size());
    values[ColumnOf(TProgramField::Category)] = category;
    values[ColumnOf(TProgramField::Title)] = title;
    return values;
}

// The same with its installer's path too.
inline std::vector<std::string> Installable(const std::string& category, const std::string& title,
                                            const std::string& path) {
    std::vector<std::string> values = Program(category, title);
    values[ColumnOf(TProgramField::Path)] = path;
    return values;
}

// A table file's bytes: one block per list, the header, then the records.
inline QByteArray TableFileBytes(const std::vector<std::vector<std::string>>& blocks) {
    QByteArray bytes;
    for (const auto& block : blocks) {
        for (const std::string& value : block) bytes += QByteArray::fromStdString(value) + "\r\n";
        bytes += "\t\r\n";
    }
    return bytes;
}

class CatalogueFolder {
public:
    // The folder with the separator at its end, as the loaders take it.
    QString Path() const { return dir_.path() + "/"; }

    void Write(const QString& name, const QByteArray& bytes) const {
        QFile file(Path() + name);
        if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    }

    // One block per list: the header, then the records.
    void Table(const QString& name, const std::vector<std::vector<std::string>>& blocks) const {
        Write(name, TableFileBytes(blocks));
    }

    static TBitmap Solid(int width, int height, QColor color) {
        TBitmap bitmap(width, height);
        bitmap.Canvas().Brush.Color = color;
        bitmap.Canvas().FillRect(QRect(0, 0, width, height));
        return bitmap;
    }

    // A picture file: one BMP entry of a solid colour.
    void Bitmap(const QString& name, int width, int height, QColor color) const {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        Solid(width, height, color).SaveToStream(buffer);
        Write(name, buffer.data());
    }

    // A strip of pictures whose widths are 1, 2, 3... so each entry is recognisable.
    void Strip(const QString& name, int count, QColor color = Qt::red) const {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        for (int i = 0; i < count; ++i) Solid(i + 1, 2, color).SaveToStream(buffer);
        Write(name, buffer.data());
    }

private:
    QTemporaryDir dir_;
};

// A small whole disc for the tests of Save: the caption "Old caption", one banner, two groups
// ("Igre", "Alati") and in each group `programs` programs of category "K0" or "K1", titled
// "p0a", "p0b"... with a picture each.
inline void MakeSmallDisc(const CatalogueFolder& folder, int programs) {
    folder.Write("caption.txt", "Old caption\r\n");
    folder.Table("banners.tbl", {{"hint", "action", "duration"}, {"a", "http://a", "1000"}});
    folder.Strip("banners.img", 1, Qt::green);
    folder.Table("groups.tbl", {{"type", "name"}, {"0", "Igre"}, {"0", "Alati"}});
    folder.Strip("groups.img", 2, Qt::yellow);
    for (int g = 0; g < 2; ++g) {
        const std::string group = std::to_string(g);
        std::vector<std::vector<std::string>> rows{Columns()};
        for (int p = 0; p < programs; ++p) rows.push_back(Program("K" + group, "p" + group + char('a' + p)));
        folder.Table(QString::number(g) + ".tbl", rows);
        folder.Strip(QString::number(g) + ".img", programs, Qt::red);
    }
}
