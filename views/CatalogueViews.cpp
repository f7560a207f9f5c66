/*
 * Binds the views to one catalogue at a time: constructing a binding frees the single view
 * instances and makes its catalogue the shown one, and destroying it frees them again and brings
 * back the previous pair.
 */
#include "views/CatalogueViews.h"

#include "model/Catalogue.h"
#include "platform/Exceptions.h"
#include "views/CategoryPresenter.h"
#include "views/GroupsPresenter.h"
#include "views/IndexPresenter.h"

namespace {

TCatalogue* shown = nullptr;
const TCatalogueViews* binding = nullptr;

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
    previousBinding_ = binding;
    binding = this;
}

// Restores the saved pointers, so nested bindings must end in reverse order of their creation.
TCatalogueViews::~TCatalogueViews() {
    FreeViews();
    shown = previous_;
    binding = previousBinding_;
}

TCatalogue& TCatalogueViews::Shown() {
    if (!shown) throw Exception(QStringLiteral("No catalogue is shown"));
    return *shown;
}

TIndexTable& TCatalogueViews::SearchedIndex() {
    TCatalogue& catalogue = Shown();
    return binding && binding->series_ ? *binding->series_ : catalogue.Index;
}
