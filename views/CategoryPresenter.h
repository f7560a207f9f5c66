#pragma once
// The category view: tabs of the group's categories, the list of the current category's
// programs with the highlight bar, the scroller, and the details of the selected program. Every
// element is painted into the panel's background picture and hit-tested there.

#include "platform/MouseTypes.h"
#include "views/ContentPresenter.h"
#include "views/ScrollingList.h"

class QObject;
class TCategory;
class TGroup;
class TProgram;

class TCategoryPresenter : public TContentPresenter {
public:
    static TCategoryPresenter& Instance();
    static void FreeInstance();
    TCategoryPresenter();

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
    void UrlClick(QObject* Sender);

private:
    TProgram* SelectedProgram() const;

    TScrollingList list_;
};
