#include "views/CatalogueViews.h"

#include "platform/Exceptions.h"
#include "views/CategoryPresenter.h"
#include "views/GroupsPresenter.h"
#include "views/IndexPresenter.h"

namespace {

TCatalogue* shown = nullptr;

void FreeViews() {
    TIndexPresenter::FreeInstance();
    TCategoryPresenter::FreeInstance();
    TGroupsPresenter::FreeInstance();
}

}  // namespace

TCatalogueViews::TCatalogueViews(TCatalogue& catalogue) : previous_(shown) {
    // The views of the catalogue shown before hold its parts: they go before it changes.
    FreeViews();
    shown = &catalogue;
}

TCatalogueViews::~TCatalogueViews() {
    FreeViews();
    shown = previous_;
}

TCatalogue& TCatalogueViews::Shown() {
    if (!shown) throw Exception(QStringLiteral("No catalogue is shown"));
    return *shown;
}
