// Catalogue paths resolved on a disc folder: letter case, backslashes, ".." and links that
// would lead out of the disc.

#include "platform/DiscPath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class DiscPath : public ::testing::Test {
protected:
    DiscPath() {
        // root/disc is the release folder; root/outside lies next to it, off the disc.
        Touch("disc/setup/Setup.exe");
        Touch("disc/Docs/readme.txt");
        Touch("disc/Docs/README.txt");
        Touch("disc/Docs/ReadMe.txt");
        Touch("disc/Igre/šah.exe");
        Touch("outside/tool");
        Link("disc/out", Root() + "outside");                  // a folder link leading off the disc
        Link("disc/tool.exe", Root() + "outside/tool");        // a file link leading off the disc
        Link("disc/nowhere.exe", Root() + "outside/missing");  // a link that leads nowhere
        Link("disc/current", "setup");                         // a link that stays on the disc
    }

    QString Root() const { return root.path() + "/"; }
    QString Disc() const { return Root() + "disc/"; }

    void Touch(const QString& relative) const {
        const QString path = Root() + relative;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    }
    void Link(const QString& relative, const QString& target) const {
        ASSERT_TRUE(QFile::link(target, Root() + relative)) << relative.toStdString();
    }

    QTemporaryDir root;
};

}  // namespace

TEST_F(DiscPath, ResolvesLetterCaseBackslashesAndDotsInsideTheDisc) {
    const struct {
        QString catalogue;
        QString resolved;  // relative to the release folder
    } cases[] = {
        {"setup\\Setup.exe", "setup/Setup.exe"},
        {"Setup\\SETUP.EXE", "setup/Setup.exe"},
        {"SETUP/setup.exe", "setup/Setup.exe"},
        {"\\setup\\\\Setup.exe", "setup/Setup.exe"},
        {".\\setup\\..\\setup\\.\\Setup.exe", "setup/Setup.exe"},
        // The exact spelling wins over the others that differ only in case.
        {"Docs\\ReadMe.txt", "Docs/ReadMe.txt"},
        {"docs\\readme.txt", "Docs/readme.txt"},
        // With no exact spelling, the first in sorted order: always the same one.
        {"DOCS\\Readme.TXT", "Docs/README.txt"},
        // Letters beyond ASCII match in either case.
        {"IGRE\\ŠAH.EXE", "Igre/šah.exe"},
        // A part found nowhere is kept as written, and so is everything after it.
        {"Setup\\Missing\\SETUP.EXE", "setup/Missing/SETUP.EXE"},
        {"Nowhere\\Setup.exe", "Nowhere/Setup.exe"},
        // A link that stays on the disc is followed as it is.
        {"CURRENT\\setup.exe", "current/Setup.exe"},
        {"", ""},
        {"setup\\", "setup/"},
    };
    for (const auto& c : cases) {
        const TDiscPath path = ResolveDiscPath(Disc(), c.catalogue);
        EXPECT_EQ(path.Path, Disc() + c.resolved) << c.catalogue.toStdString();
        EXPECT_TRUE(path.Inside) << c.catalogue.toStdString();
    }
}

TEST_F(DiscPath, RefusesPathsThatLeadOutOfTheDisc) {
    const QString cases[] = {
        "..\\..\\..\\bin\\true",
        "..\\outside\\tool",
        "setup\\..\\..\\disc\\setup\\Setup.exe",  // out and back in is still out
        "../outside/tool",
        "out\\tool",    // through a folder link
        "OUT\\TOOL",    // and found through it without regard to case
        "tool.exe",     // a file link
        "nowhere.exe",  // a link whose end cannot be followed
    };
    for (const QString& catalogue : cases)
        EXPECT_FALSE(ResolveDiscPath(Disc(), catalogue).Inside) << catalogue.toStdString();
}

TEST(DiscPathWithoutFolder, AFolderThatIsNotThereIsJudgedByTheTextAlone) {
    const TDiscPath inside = ResolveDiscPath("/no/such/disc/", "Install\\Setup.exe");
    EXPECT_EQ(inside.Path, "/no/such/disc/Install/Setup.exe");
    EXPECT_TRUE(inside.Inside);
    EXPECT_FALSE(ResolveDiscPath("/no/such/disc/", "..\\..\\..\\bin\\true").Inside);
}
