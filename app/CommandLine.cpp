/*
 * Turns the argument list into a TCommandLine and checks which options go together, without
 * printing anything or ending the program itself. A result that ends the program carries an
 * ExitCode with Output or Error; otherwise ExitCode stays unset and the other fields say what to
 * open, list or check. Help and version are settled first, then the scale, then the combinations
 * of modes, and the disc last, so the first rule broken gives the message.
 */
#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace {

constexpr int kLargestScale = 4;

// Starts from a fresh TCommandLine, so nothing parsed before the mistake reaches the caller along
// with the error.
TCommandLine Failed(const QString& message) {
    TCommandLine line;
    line.ExitCode = kUsageExitCode;
    line.Error = QStringLiteral("discbrowser: %1\nTry 'discbrowser --help' for more information.").arg(message);
    return line;
}

}  // namespace

TCommandLine ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Browses the programs collected on a software disc, starts their installers and searches the "
                       "index of the series. DISC is a folder that holds a catalogue, or an ISO 9660 disc image; "
                       "without it, the current folder."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help and ends."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Shows the program's version and ends."));
    const QCommandLineOption scale(
        QStringLiteral("scale"),
        QStringLiteral("Draws the window N times larger (1 to 4); by default the screen decides."),
        QStringLiteral("N"));
    const QCommandLineOption screenshot(
        QStringLiteral("screenshot"),
        QStringLiteral("Writes a PNG picture of the window, once loaded, to FILE and ends; "
                       "errors go to standard error."),
        QStringLiteral("FILE"));
    const QCommandLineOption check(
        QStringLiteral("check"),
        QStringLiteral("Checks the catalogue with no window and prints one line per problem "
                       "found; ends with 0 when clean, 1 with warnings only, 2 with errors, 3 when the "
                       "disc could not be checked (missing, unreadable, no catalogue)."));
    const QCommandLineOption json(
        QStringLiteral("json"),
        QStringLiteral("With --check or --list-discs, prints the findings or the discs as JSON."));
    const QCommandLineOption library(
        QStringLiteral("library"),
        QStringLiteral("Opens the series library in the folder LIBRARY: DISC is then a disc's "
                       "number or path (without it, the disc with the highest number). With "
                       "--check, checks every disc of the library."),
        QStringLiteral("LIBRARY"));
    const QCommandLineOption listDiscs(
        QStringLiteral("list-discs"),
        QStringLiteral("Lists the discs of the library named as the argument, one per line "
                       "(number, caption, path), with no window."));
    parser.addOptions({help, version, scale, screenshot, check, json, library, listDiscs});
    parser.addPositionalArgument(QStringLiteral("DISC"), QStringLiteral("A catalogue folder or a disc image."),
                                 QStringLiteral("[DISC]"));
    // parse() only reports a mistake, where process() would print it and end the program; here the
    // caller decides, from ExitCode and Error.
    if (!parser.parse(arguments)) return Failed(parser.errorText());

    TCommandLine line;
    // Answered before the other values are looked at: "--help --scale 9" still prints the help. An
    // unknown option has already failed in parse().
    if (parser.isSet(help)) {
        line.ExitCode = 0;
        line.Output = parser.helpText();
        return line;
    }
    if (parser.isSet(version)) {
        line.ExitCode = 0;
        line.Output = QStringLiteral("discbrowser %1\n").arg(QCoreApplication::applicationVersion());
        return line;
    }
    if (parser.isSet(scale)) {
        bool number = false;
        line.Scale = parser.value(scale).toInt(&number);
        // A Scale of 0 means the option was not given, so 0 cannot be asked for: "--scale 0",
        // "--scale 5" and "--scale 2x" all fail here, the last because toInt() clears the flag for
        // text that is no whole number.
        if (!number || line.Scale < 1 || line.Scale > kLargestScale)
            return Failed(QStringLiteral("--scale takes a whole number from 1 to %1, not \"%2\".")
                              .arg(kLargestScale)
                              .arg(parser.value(scale)));
    }
    if (parser.isSet(screenshot)) line.Screenshot = parser.value(screenshot);
    line.Check = parser.isSet(check);
    line.Json = parser.isSet(json);
    line.ListDiscs = parser.isSet(listDiscs);
    if (parser.isSet(library)) line.Library = parser.value(library);
    // JSON is only a form of the report or the listing, so without either of them it is refused
    // rather than ignored.
    if (line.Json && !line.Check && !line.ListDiscs)
        return Failed(QStringLiteral("--json goes with --check or --list-discs."));
    const QStringList discs = parser.positionalArguments();
    // The listing takes its folder as the plain argument, not through --library, and returns early
    // so that the folder lands in Library and not in Disc: "--list-discs --json series" gives
    // Library "series" and an empty Disc.
    if (line.ListDiscs) {
        if (line.Check || !line.Library.isEmpty() || line.Screenshot)
            return Failed(QStringLiteral("--list-discs goes alone, with --json at most."));
        if (discs.size() != 1) return Failed(QStringLiteral("--list-discs takes the library's folder."));
        line.Library = discs.first();
        return line;
    }
    // A plain --check may still name a disc, and --library without --check may too; only the three
    // together contradict each other.
    if (line.Check && !line.Library.isEmpty() && !discs.isEmpty())
        return Failed(QStringLiteral("--check --library checks the whole library: name no disc."));
    if (discs.size() > 1) return Failed(QStringLiteral("one disc at a time, not %1.").arg(discs.size()));
    if (!discs.isEmpty()) line.Disc = discs.first();
    return line;
}
