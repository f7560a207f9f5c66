#pragma once
// The process-wide settings object.

#include <QString>

class TVariables {
public:
    // The folder every catalogue file is read from and written to; it ends in the separator.
    QString ReleaseFolder;
    // The disc named on the command line, as a release folder; empty: the current directory is.
    QString NamedFolder;
    // Whether a disc the window shows joins the user's recent discs: in a person's session, not
    // in a screenshot or a test.
    bool RemembersDiscs = false;
};

// The one settings object; it lives from the program's start to its end.
TVariables& Variables();

// The release folder for a current directory: the directory with the separator at its end,
// never doubled (a root folder already ends in it).
QString ReleaseFolderFor(const QString& currentDirectory);
