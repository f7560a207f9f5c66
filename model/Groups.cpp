/*
 * Holds the groups and, inside each, its categories, both through owning pointers, so reordering
 * moves pointers and the objects keep their addresses. The two lists treat bad positions
 * differently. Fetching a category raises for any index outside the list, while fetching a group
 * gives null past the end. Moving a category to a bad target raises, while moving a group there is
 * ignored.
 */
#include "model/Groups.h"

#include "model/ModelList.h"
#include "platform/Exceptions.h"

TGroup::~TGroup() {
    picture_.Clear();
    ClearCategories();
}

TCategory* TGroup::Categories(int index) const {
    if (!InRange(categories_, index)) throw EListError(index);
    return categories_[static_cast<size_t>(index)].get();
}

int TGroup::AddCategory(std::unique_ptr<TCategory>&& category) {
    categories_.push_back(std::move(category));
    return CategoryCount() - 1;
}

int TGroup::AddNewCategory() { return AddCategory(std::make_unique<TCategory>()); }

void TGroup::MoveCategory(int from, int to) {
    // Equal positions return before any range check, so even MoveCategory(9, 9) on an empty group
    // does nothing.
    if (from == to) return;
    if (!InRange(categories_, to)) throw EListError(to);
    if (!InRange(categories_, from)) throw EListError(from);
    MoveEntry(categories_, from, to);
}

void TGroup::DeleteCategory(int index) {
    if (!InRange(categories_, index)) throw EListError(index);
    // The category is freed while its place is still in the list, and the place is removed
    // afterwards.
    categories_[static_cast<size_t>(index)].reset();
    categories_.erase(categories_.begin() + index);
}

void TGroup::ClearCategories() {
    // Going from the last to the first keeps the remaining indexes valid: three categories go as
    // 2, 1, 0.
    for (int i = CategoryCount() - 1; i >= 0; --i) DeleteCategory(i);
}

void TGroup::TakeCategoriesFrom(TGroup& other) {
    // Only ownership passes over, so pointers to the categories stay valid.
    for (std::unique_ptr<TCategory>& category : other.categories_) categories_.push_back(std::move(category));
    // The moves left null pointers behind, which must go or they would still count as categories.
    other.categories_.clear();
}

TGroups::~TGroups() { Clear(); }

TGroup* TGroups::Items(int index) const {
    if (index < 0) throw EListError(index);
    if (index >= Count()) return nullptr;
    return groups_[static_cast<size_t>(index)].get();
}

void TGroups::Add(std::unique_ptr<TGroup>&& group) {
    ReserveOneMore(groups_);
    groups_.push_back(std::move(group));
}

TGroup* TGroups::AddNew() {
    auto group = std::make_unique<TGroup>();
    TGroup* raw = group.get();
    Add(std::move(group));
    return raw;
}

void TGroups::Insert(int index, std::unique_ptr<TGroup>&& group) {
    // An index equal to the count is allowed and appends.
    if (index < 0 || index > Count()) throw EListError(index);
    ReserveOneMore(groups_);
    groups_.insert(groups_.begin() + index, std::move(group));
}

TGroup* TGroups::InsertNew(int index) {
    auto group = std::make_unique<TGroup>();
    TGroup* raw = group.get();
    Insert(index, std::move(group));
    return raw;
}

void TGroups::Delete(int index) {
    // This raises for a negative index only; the range check below catches one past the end.
    Items(index);
    if (!InRange(groups_, index)) throw EListError(index);
    // The group, with its categories, is freed on return, after the list has closed the gap.
    std::unique_ptr<TGroup> group = std::move(groups_[static_cast<size_t>(index)]);
    groups_.erase(groups_.begin() + index);
}

void TGroups::Clear() {
    while (!groups_.empty()) groups_.pop_back();
}

void TGroups::Move(int from, int to) {
    if (!InRange(groups_, to) || from == to) return;
    if (!InRange(groups_, from)) throw EListError(from);
    MoveEntry(groups_, from, to);
}
