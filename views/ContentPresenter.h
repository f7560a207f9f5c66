#pragma once
// The base of the two content views: the switch shows a view after placing its panel in the
// main window.

class TContentPresenter {
public:
    virtual ~TContentPresenter() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};
