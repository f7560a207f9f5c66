#pragma once
// The program's command line:
//   discbrowser [--help] [--version] [--scale N] [--screenshot FILE] [DISC]
//   discbrowser --check [--json] [DISC]
//   discbrowser --library LIBRARY [--scale N] [--screenshot FILE] [DISC]
//   discbrowser --list-discs [--json] LIBRARY
//   discbrowser --check [--json] --library LIBRARY

#include <QString>
#include <QStringList>
#include <optional>

struct TCommandLine {
    // Set when the program is to end at once: --help, --version, or a wrong argument.
    std::optional<int> ExitCode;
    QString Output;  // for standard output (help, version)
    QString Error;   // one line for standard error
    int Scale = 0;   // 1 to 4; 0: as the screen's device pixel ratio says
    std::optional<QString> Screenshot;
    QString Disc;        // a folder or a disc image; empty: the current folder
    bool Check = false;  // check the catalogue and print the findings, with no window
    bool Json = false;   // the findings as JSON
    // A series library: with it, DISC is a disc's number or path in it (without it, the disc with
    // the highest number), and --check checks every disc of the library.
    QString Library;
    bool ListDiscs = false;  // list the library's discs, with no window
};

// The arguments as QCoreApplication::arguments() gives them, the program's name first.
TCommandLine ParseCommandLine(const QStringList& arguments);

// Exit status for a disc that cannot be opened and for wrong arguments.
constexpr int kUsageExitCode = 2;
// Exit status of --check when nothing could be checked: the disc does not exist, cannot be read,
// or holds no catalogue. Apart from 2, which is the status of a disc checked and found wrong.
constexpr int kCouldNotCheckExitCode = 3;
