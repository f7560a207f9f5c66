#pragma once
// The windows of the disc shown: the main window and the forms beside it, made in their order.
// Opening another disc replaces them all, so that the new disc is shown as a fresh start shows
// it, with nothing of the old one left. A disc opened from a series library keeps the library,
// and the places Back returns to, across the discs it leads to.

#include "app/MainForm.h"
#include "storage/Disc.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

struct TLibrary;

class TDiscWindows : public QObject {
public:
    // `disc`: the disc named on the command line; none (no release folder) for the current folder.
    // With a library, `discPath` names the disc in it.
    explicit TDiscWindows(TOpenedDisc disc, std::shared_ptr<const TLibrary> library = {}, QString discPath = {});
    ~TDiscWindows() override;

    TMainForm& Main();

    // Opens the disc at the path and shows it in place of the one shown, once the event that
    // asked for it is over. A folder that holds no catalogue but holds discs opens as a library.
    // Raises Exception when it cannot be opened: the disc shown stays.
    void Replace(const QString& path);
    // Opens the library in the folder at its newest disc, the same way.
    void ReplaceByLibrary(const QString& folder);

private:
    struct Forms;
    using TArrival = std::function<void(TMainForm&)>;
    void MakeForms();
    // Opens the disc, then swaps the windows once the asking event is over; a library disc
    // keeps the library, any other disc leaves it.
    void Open(const QString& path, std::shared_ptr<const TLibrary> library, TArrival arrival);
    void Swap(TOpenedDisc disc, TArrival arrival);
    void LetGoOfFocus();

    TOpenedDisc disc_;
    std::shared_ptr<const TLibrary> library_;
    QString discPath_;
    std::vector<TSeriesPlace> history_;
    std::unique_ptr<Forms> forms_;
};
