#pragma once
// The index view: the content pane of an index group.

#include "views/contentPresenter.h"

class TIndexPresenter : public TContentPresenter {
public:
    static TIndexPresenter& Instance();
    static void FreeInstance();

    // FIXME: the search over the multi-disc index; until then the panel shows its design.
    void Show() override {}
    void Hide() override {}
};
