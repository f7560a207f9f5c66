#pragma once
// A desktop of the test's own: the folders where applications and their associations are looked
// for point into a temporary folder while it lives, so that what the machine has installed does
// not count. The system's MIME database is seen there too, since it is looked for in the same
// folders.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

class ScopedDesktop {
public:
    ScopedDesktop() {
        const QString mime =
            QStandardPaths::locate(QStandardPaths::GenericDataLocation, "mime", QStandardPaths::LocateDirectory);
        for (const auto& [name, folder] : kFolders) {
            previous_.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
            QDir().mkpath(root_.filePath(folder));
            qputenv(name, QFile::encodeName(root_.filePath(folder)));
        }
        if (!mime.isEmpty()) QFile::link(mime, root_.filePath("data/mime"));
    }
    ~ScopedDesktop() {
        for (const auto& [name, value, set] : previous_) {
            if (set)
                qputenv(name, value);
            else
                qunsetenv(name);
        }
    }
    ScopedDesktop(const ScopedDesktop&) = delete;
    ScopedDesktop& operator=(const ScopedDesktop&) = delete;

    // Writes a file at a path relative to the desktop's root: "data/applications/wine.desktop"
    // (the system's applications), "home/applications/..." (the person's), "config/mimeapps.list".
    void Write(const QString& path, const QByteArray& text) {
        const QString file = root_.filePath(path);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
    }

    // A system application that runs Windows programs, as Wine registers itself.
    void InstallWindowsRunner() {
        Write("data/applications/wine.desktop",
              "[Desktop Entry]\nType=Application\nName=Wine\nExec=wine start /unix %f\nNoDisplay=true\n"
              "MimeType=application/x-ms-dos-executable;application/x-msi;\n");
    }

private:
    struct Variable {
        const char* Name;
        QByteArray Value;
        bool Set;
    };
    static constexpr std::array<std::pair<const char*, const char*>, 4> kFolders{{
        {"XDG_DATA_HOME", "home"},
        {"XDG_DATA_DIRS", "data"},
        {"XDG_CONFIG_HOME", "config"},
        {"XDG_CONFIG_DIRS", "etc"},
    }};
    QTemporaryDir root_;
    std::vector<Variable> previous_;
};
