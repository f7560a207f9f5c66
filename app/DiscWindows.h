#pragma once
// The windows of the disc shown: the main window and the forms beside it, made in their order.
// Opening another disc replaces them all, so that the new disc is shown as a fresh start shows
// it, with nothing of the old one left.

#include "storage/Disc.h"

#include <QObject>
#include <QString>
#include <memory>

class TMainForm;

class TDiscWindows : public QObject {
public:
    // `disc`: the disc named on the command line; none (no release folder) for the current folder.
    explicit TDiscWindows(TOpenedDisc disc);
    ~TDiscWindows() override;

    TMainForm& Main();

    // Opens the disc at the path and shows it in place of the one shown, once the event that
    // asked for it is over. Raises Exception when it cannot be opened: the disc shown stays.
    void Replace(const QString& path);

private:
    struct Forms;
    void MakeForms();
    void Swap(TOpenedDisc disc);

    TOpenedDisc disc_;
    std::unique_ptr<Forms> forms_;
};
