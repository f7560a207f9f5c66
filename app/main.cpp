// The program entry: the command line and the disc, then the settings object, then the forms in
// their order, then the message loop.

#include "app/CommandLine.h"
#include "app/DiscWindows.h"
#include "app/LibraryCommands.h"
#include "app/LibraryOpening.h"
#include "app/MainForm.h"
#include "app/Screenshot.h"
#include "model/Program.h"
#include "platform/AccessibleAs.h"
#include "platform/Application.h"
#include "platform/ErrorReport.h"
#include "platform/Exceptions.h"
#include "platform/SystemPath.h"
#include "platform/Variables.h"
#include "storage/CatalogueCheck.h"
#include "storage/CatalogueFiles.h"
#include "storage/Disc.h"
#include "storage/FindingsReport.h"
#include "storage/RecentDiscs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {

// Reads the command line with no window system: help, version and a wrong argument need no
// display.
TCommandLine ReadCommandLine(int argc, char** argv) {
    QCoreApplication core(argc, argv);
    // Taken as their bytes: a disc's or a screenshot's name need not be UTF-8.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << ArgumentText(QByteArray(argv[i]));
    return ParseCommandLine(arguments);
}

// --check: the findings on standard output, with no window and no display.
int CheckDisc(int argc, char** argv, const TCommandLine& command, const TOpenedDisc& disc) {
    QCoreApplication core(argc, argv);
    const QString folder = disc.ReleaseFolder.isEmpty() ? ReleaseFolderFor(QDir::currentPath()) : disc.ReleaseFolder;
    // A folder without a single catalogue file is no clean disc: it is not a disc at all.
    if (!HoldsCatalogue(folder)) {
        std::fprintf(stderr, "discbrowser: no catalogue here: %s\n", QFile::encodeName(folder).constData());
        return kCouldNotCheckExitCode;
    }
    const std::vector<TFinding> findings = CheckCatalogue(folder);
    const QByteArray report = FindingsReport(findings, command.Json);
    std::fwrite(report.constData(), 1, static_cast<size_t>(report.size()), stdout);
    return CheckExitCode(findings);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication::setApplicationName(QStringLiteral("discbrowser"));
    QCoreApplication::setApplicationVersion(QStringLiteral(DISCBROWSER_VERSION));
    const TCommandLine command = ReadCommandLine(argc, argv);
    if (command.ExitCode) {
        std::fputs(command.Output.toLocal8Bit().constData(), stdout);
        if (!command.Error.isEmpty()) std::fprintf(stderr, "%s\n", command.Error.toLocal8Bit().constData());
        return *command.ExitCode;
    }
    if (command.ListDiscs) {
        QCoreApplication core(argc, argv);
        return ListLibraryDiscs(command.Library, command.Json);
    }
    if (command.Check && !command.Library.isEmpty()) {
        QCoreApplication core(argc, argv);
        return CheckLibraryCommand(command.Library, command.Json);
    }
    TOpenedDisc disc;
    TLibraryOpening library;
    // A folder that holds no catalogue but holds discs is a library.
    const bool namesLibrary =
        !command.Library.isEmpty() || (!command.Check && !command.Disc.isEmpty() && QFileInfo(command.Disc).isDir() &&
                                       !HoldsCatalogue(QFileInfo(command.Disc).absoluteFilePath() + QLatin1Char('/')) &&
                                       LooksLikeLibrary(command.Disc));
    if (namesLibrary || !command.Disc.isEmpty()) {
        try {
            if (namesLibrary) {
                library = command.Library.isEmpty() ? OpenLibraryAt(command.Disc)
                                                    : OpenLibraryAt(command.Library, command.Disc);
                disc = OpenDisc(library.DiscPath);
            } else {
                disc = OpenDisc(command.Disc);
            }
        } catch (const Exception& e) {
            std::fprintf(stderr, "discbrowser: %s\n", SystemBytes(e.Message()).constData());
            return command.Check ? kCouldNotCheckExitCode : kUsageExitCode;
        }
    } else if (const QString here = CurrentFolderPath(); here != QDir::currentPath()) {
        // A current folder whose name is not UTF-8, reached through a name that is.
        disc.ReleaseFolder = ReleaseFolderFor(here);
    }
    if (command.Check) return CheckDisc(argc, argv, command, disc);
    // The whole window, text included, is drawn at the larger size; its own units stay.
    if (command.Scale > 0) qputenv("QT_SCALE_FACTOR", QByteArray::number(command.Scale));

    TApplication application(argc, argv);
    TellFocusLoss();
    // Wayland desktops match the window to its desktop entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(DISCBROWSER_APP_ID));
    Columns();
    if (command.Screenshot) SetErrorSink(StandardErrorSink());

    // A person's session remembers the discs it shows; a screenshot does not.
    Variables().RemembersDiscs = !command.Screenshot;
    // A screenshot shows the first window: the rest of the catalogue is not read for it.
    TMainForm::ReadsRestAhead = !command.Screenshot;

    int result = 0;
    {
        // The forms in their order; the first is the main form.
        if (library.Library && Variables().RemembersDiscs)
            RememberLibrary(command.Library.isEmpty() ? command.Disc : command.Library);
        TDiscWindows windows(std::move(disc), library.Library, library.DiscPath);
        windows.Main().show();
        windows.Main().activateWindow();
        result = command.Screenshot ? WriteScreenshot(windows.Main(), *command.Screenshot) : TApplication::exec();
    }
    return result;
}
