#include "views/IndexPresenter.h"

#include <memory>

namespace {

std::unique_ptr<TIndexPresenter>& Slot() {
    static std::unique_ptr<TIndexPresenter> instance;
    return instance;
}

}  // namespace

TIndexPresenter& TIndexPresenter::Instance() {
    if (!Slot()) Slot() = std::make_unique<TIndexPresenter>();
    return *Slot();
}

void TIndexPresenter::FreeInstance() { Slot().reset(); }
