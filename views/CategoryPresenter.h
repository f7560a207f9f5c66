#pragma once
// The category view: tabs of the group's categories, the list of the current category's
// programs with the highlight bar, the scroller, and the details of the selected program. Every
// element is painted into the panel's background picture and hit-tested there.

#include "platform/MouseTypes.h"
#include "views/ContentPresenter.h"
#include "views/ScrollingList.h"

class QKeyEvent;
class QObject;
class TCategory;
class TGroup;
class TProgram;

class TCategoryPresenter : public TContentPresenter {
public:
    static TCategoryPresenter& Instance();
    static void FreeInstance();
    TCategoryPresenter();
    ~TCategoryPresenter() override;

    int CategoryIndex = 0;
    int SelectedTabLeft = 0;
    int HighlightTop = 0;
    int SelectedRow = 0;
    int TopIndex() const { return list_.TopIndex(); }
    int ThumbOffset() const { return list_.ThumbOffset(); }
    int LastMouseX = 0;
    int LastMouseY = 0;
    TGroup* Group = nullptr;  // not owned

    void Show() override;
    void Hide() override;
    TCategory* CurrentCategory() const;

    void SelectFirstTab();
    void DrawTabs(int x);
    void DrawList(int x, int y);
    void DrawScroller();
    void ScrollerClick(int x, int y);
    void ShowDetails();
    // Paints the current category again from the top, after an editor changed the group.
    void Redraw();

    void BackgroundMouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void BackgroundMouseMove(QObject* Sender, TShiftState Shift, int X, int Y);
    void BackgroundDblClick(QObject* Sender);
    void InstallClick(QObject* Sender);
    // Install is enabled for a program with an installer; when it is disabled with the focus on
    // it, the focus goes to the program list.
    void EnableInstall(bool enabled);
    void UrlClick(QObject* Sender);

    // The keyboard and the wheel, beside the mouse. The selected program, counted from the
    // category's first.
    int SelectedIndex() const { return TopIndex() + SelectedRow; }
    // Selects the program as a click on its row would, first scrolling the list so that the row
    // is on the page.
    void SelectProgram(int index);
    // Shows the category delta tabs away, as a click on its tab would; with wrap, past the last
    // tab comes the first.
    void StepTab(int delta, bool wrap);
    // Moves the list by rows as its arrows would.
    void ScrollBy(int rows);
    // The keys of the program list and of the tab strip while they have the focus.
    bool ProgramListKey(QKeyEvent* event);
    bool TabStripKey(QKeyEvent* event);

private:
    TProgram* SelectedProgram() const;
    // The keys, the mark and the items of the focus stops over the tabs and the list.
    void BindStops();

    TScrollingList list_;
};
