#pragma once
// The discs opened recently, newest first, kept in the user's configuration so that they are
// offered again after a restart.

#include <QList>
#include <QString>

struct TRecentDisc {
    QString Path;     // the folder or the disc image as it was opened
    QString Caption;  // the disc's caption when it was last opened

    // What a list shows for it: its caption, or its file or folder name when it had none.
    QString ShownName() const;
};

// How many discs the list keeps.
constexpr int kRecentDiscCount = 10;

// The list as kept; a disc no longer there stays listed until it is forgotten.
QList<TRecentDisc> RecentDiscs();
// Puts the disc first, with its caption, once only; the oldest past the limit drop off.
void RememberDisc(const QString& path, const QString& caption);
void ForgetDisc(const QString& path);

// The series libraries opened, newest first, as many as the discs.
QList<QString> RecentLibraries();
void RememberLibrary(const QString& folder);
