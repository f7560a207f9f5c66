/*
 * Runs DesktopHasApplicationFor over a table of small desktops, each built from nothing but the
 * files its row lists. ScopedDesktop points the XDG variables at a temporary folder, so it has to
 * exist before the files are written and the question is asked. Its destructor puts the variables
 * back, which keeps one row's files out of the next row's answer.
 */
#include "DesktopFolders.h"
#include "platform/DesktopApplications.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

TEST(DesktopApplications, AnApplicationCountsWhereverTheDesktopRegistersIt) {
    // The rows register one of these two types at most, so a true answer shows that a single match
    // is enough.
    const QStringList windows{"application/x-msdownload", "application/x-ms-dos-executable"};
    const struct {
        const char* name;
        // Paths are relative to the ScopedDesktop root, and their first part picks the folder:
        // "home" and "data" hold applications, "config" and "etc" hold mimeapps.list.
        std::vector<std::pair<QString, QByteArray>> files;
        bool registered;
    } cases[] = {
        {"nothing installed", {}, false},
        {"an entry of the system's",
         {{"data/applications/wine.desktop",
           "[Desktop Entry]\nName=Wine\nMimeType=application/x-ms-dos-executable;\n"}},
         true},
        {"an entry of the person's, in a folder of its own",
         {{"home/applications/wine/Programs/run.desktop",
           "[Desktop Entry]\r\nName=Run\r\nMimeType=text/plain;application/x-msdownload\r\n"}},
         true},
        {"a hidden entry counts as deleted",
         {{"home/applications/wine.desktop",
           "[Desktop Entry]\nName=Wine\nMimeType=application/x-ms-dos-executable;\nHidden=true\n"}},
         false},
        {"an entry for other types only",
         {{"data/applications/viewer.desktop", "[Desktop Entry]\nName=Viewer\nMimeType=image/png;text/plain;\n"}},
         false},
        {"types named by an action, not the entry",
         {{"data/applications/odd.desktop",
           "[Desktop Entry]\nName=Odd\n[Desktop Action run]\nMimeType=application/x-ms-dos-executable;\n"}},
         false},
        {"a folder's cache",
         {{"data/applications/mimeinfo.cache", "[MIME Cache]\napplication/x-ms-dos-executable=wine.desktop;\n"}},
         true},
        {"a cache that names no application for the type",
         {{"data/applications/mimeinfo.cache",
           "[MIME Cache]\napplication/x-ms-dos-executable=;\nimage/png=v.desktop;\n"}},
         false},
        {"a folder with a cache is read through it",
         {{"data/applications/mimeinfo.cache", "[MIME Cache]\nimage/png=v.desktop;\n"},
          {"data/applications/stale.desktop", "[Desktop Entry]\nMimeType=application/x-ms-dos-executable;\n"}},
         false},
        {"an association the person added",
         {{"config/mimeapps.list", "[Added Associations]\napplication/x-msdownload=wine.desktop;\n"}},
         true},
        {"a default the system set",
         {{"etc/mimeapps.list", "[Default Applications]\napplication/x-ms-dos-executable=wine.desktop\n"}},
         true},
        {"an association the person removed",
         {{"config/mimeapps.list", "[Removed Associations]\napplication/x-ms-dos-executable=wine.desktop;\n"}},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedDesktop desktop;
        for (const auto& [path, text] : c.files) desktop.Write(path, text);
        EXPECT_EQ(DesktopHasApplicationFor(windows), c.registered);
        // No row names this type. In the rows where the check above is true, this one shows that
        // an installed application does not count for everything.
        EXPECT_FALSE(DesktopHasApplicationFor({"application/x-msi"})) << "only the types asked for count";
    }
}
