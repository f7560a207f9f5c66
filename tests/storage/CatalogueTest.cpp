// The catalogue object loaded from a folder and saved back with no window anywhere: what tools
// and the checker build on.

#include "common/CatalogueFolder.h"
#include "model/Catalogue.h"
#include "platform/Exceptions.h"
#include "storage/ReleaseFolderLoad.h"
#include "storage/SaveCatalogue.h"

#include <QDirIterator>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The sample disc copied into a folder of the test's own.
class SampleCopy {
public:
    SampleCopy() {
        QDirIterator it(QStringLiteral(DISCBROWSER_SOURCE_DIR "/sample"), QDir::Files);
        while (it.hasNext()) {
            const QString file = it.next();
            QFile::copy(file, folder.Path() + QFileInfo(file).fileName());
            names << QFileInfo(file).fileName();
        }
    }
    CatalogueFolder folder;
    QStringList names;
};

}  // namespace

TEST(Catalogue, TheSampleLoadsSavesByteForByteAndKeepsEveryChangeWithNoWindow) {
    SampleCopy sample;
    const QString folder = sample.folder.Path();
    {
        TCatalogue catalogue;
        LoadCatalogue(folder, catalogue);
        ASSERT_TRUE(catalogue.LoadedWhole());
        EXPECT_TRUE(catalogue.LoadFailures().empty());
        EXPECT_EQ(catalogue.Caption, "Lumora 34");
        ASSERT_EQ(catalogue.Groups.Count(), 6);
        EXPECT_EQ(catalogue.Groups.Items(0)->Name(), "Igre");
        EXPECT_GT(catalogue.Groups.Items(0)->Categories(0)->Count(), 0);
        EXPECT_GT(catalogue.Banners.Count(), 0);
        EXPECT_GT(catalogue.Index.Rows.size(), 0u);

        SaveCatalogue(folder, catalogue);
        for (const QString& name : sample.names)
            EXPECT_EQ(Bytes(folder + name), Bytes(QStringLiteral(DISCBROWSER_SOURCE_DIR "/sample/") + name))
                << name.toStdString();

        catalogue.Caption = "Lumora 35";
        catalogue.Groups.Items(1)->Name("Alati i pomagala");
        TCategory* games = catalogue.Groups.Items(0)->Categories(0);
        const std::string secondTitle = games->ItemAt(1)->Title();
        games->Delete(0);
        catalogue.Banners.Items(0)->Duration = 1234;
        SaveCatalogue(folder, catalogue);
    }
    TCatalogue again;
    LoadCatalogue(folder, again);
    ASSERT_TRUE(again.LoadedWhole());
    EXPECT_EQ(again.Caption, "Lumora 35");
    EXPECT_EQ(again.Groups.Items(1)->Name(), "Alati i pomagala");
    EXPECT_EQ(again.Banners.Items(0)->Duration, 1234);
    TCatalogue original;
    LoadCatalogue(QStringLiteral(DISCBROWSER_SOURCE_DIR "/sample/"), original);
    EXPECT_EQ(again.Groups.Items(0)->Categories(0)->Count(), original.Groups.Items(0)->Categories(0)->Count() - 1);
    EXPECT_EQ(again.Groups.Items(0)->Categories(0)->ItemAt(0)->Title(),
              original.Groups.Items(0)->Categories(0)->ItemAt(1)->Title());
    // A picture follows its program: the first program now shows what the second showed.
    EXPECT_EQ(again.Groups.Items(0)->Categories(0)->ItemAt(0)->Picture().Image(),
              original.Groups.Items(0)->Categories(0)->ItemAt(1)->Picture().Image());
}

// Each file that fails is recorded with why; the rest of the catalogue still loads, and Save
// refuses while a file it would write over failed. The index is never saved: its failure does not
// stop a save.
TEST(Catalogue, TheLoadStateNamesEveryFileThatFailed) {
    struct Case {
        const char* file;
        QByteArray bytes;
        const char* message;  // how the failure's message starts; FOLDER/ is the folder
        bool saved;
    } cases[] = {
        {"groups.img", "BMnot a bitmap", "FOLDER/groups.img: Bitmap image is not valid", true},
        {"1.tbl", "category\r\ntitle\r\nnobody\r\n\t\r\n",
         "Cannot read file FOLDER/1.tbl: It holds the field \"nobody\"", true},
        {"banners.img", "BM", "FOLDER/banners.img: Bitmap image is not valid", true},
        {"index.tbl", "cd\r\ntitle\r\n\t\r\n1\r\n", "List index out of bounds", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        SampleCopy sample;
        const QString folder = sample.folder.Path();
        sample.folder.Write(c.file, c.bytes);
        TCatalogue catalogue;
        LoadCatalogue(folder, catalogue);
        ASSERT_EQ(catalogue.LoadFailures().size(), 1u);
        const TLoadFailure& failure = catalogue.LoadFailures()[0];
        EXPECT_EQ(QFileInfo(failure.Path).fileName(), c.file);
        const QString expected = QString::fromLatin1(c.message).replace("FOLDER/", folder);
        EXPECT_TRUE(failure.Message.startsWith(expected)) << failure.Message.toStdString();
        EXPECT_EQ(failure.Saved, c.saved);
        EXPECT_EQ(catalogue.LoadedWhole(), !c.saved);
        // What the other files hold is there; the groups' programs only with the group list whole.
        EXPECT_EQ(catalogue.Groups.Items(4)->Name(), "Obrazovanje");
        EXPECT_EQ(catalogue.Groups.Items(2)->CategoryCount() > 0, QLatin1String(c.file) != "groups.img");

        const QByteArray caption = Bytes(folder + "caption.txt");
        catalogue.Caption = "Changed";
        if (c.saved) {
            try {
                SaveCatalogue(folder, catalogue);
                ADD_FAILURE() << "saved over a file that did not load whole";
            } catch (const Exception& e) {
                EXPECT_EQ(e.Message(), QStringLiteral("The catalogue was not saved: it did not load whole, and saving "
                                                      "would lose what these files hold: %1.")
                                           .arg(c.file));
            }
            EXPECT_EQ(Bytes(folder + "caption.txt"), caption);
        } else {
            SaveCatalogue(folder, catalogue);
            EXPECT_EQ(Bytes(folder + "caption.txt"), "Changed\r\n");
        }
    }
}
