#pragma once
// The banner rotation: the catalogue's banners shown one after another in a fixed 468 by 60
// place on the top banner image, each for its own time; a hint while the pointer rests on the
// banner, and its action opened through the shell on a left click.

#include "model/Banners.h"
#include "views/MyComponent.h"

#include <functional>
#include <string>

class TTimer;

class TBannerPresenter : public TMyComponent {
public:
    // Shows the banners, which the caller's catalogue keeps as long as the presenter.
    TBannerPresenter(QWidget* form, TImageControl* image, TTimer* timer, TBanners& banners);
    ~TBannerPresenter() override;

    TTimer* Timer;  // the main window's banner timer; not owned
    TBanners& Banners;
    std::string CurrentAction;
    std::string CurrentHint;
    // Called before another banner than the one shown is shown: its picture may still be reading.
    std::function<void()> BeforeTurn;

    int Top() const override { return 24; }
    void SetTop(int value) override;
    int Left() const override { return 163; }
    void SetLeft(int value) override;
    int Height() const override { return 60; }
    void SetHeight(int value) override;
    int Width() const override { return 468; }
    void SetWidth(int value) override;
    void Paint() override {}
    void MouseDown(QObject*, TMouseButton, TShiftState, int, int) override {}
    void MouseUp(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(QObject* Sender, TShiftState Shift, int X, int Y) override;
    void MouseOutside(QObject*, TShiftState, int, int) override {}

    void Start();
    void Stop();
    void ShowBanner(TBanner* banner);
    void TimerTick();
    void RunAction();
    // Moves the cursor (ignored when out of range) and shows the banner under it.
    void SetCurrent(int index);
};
