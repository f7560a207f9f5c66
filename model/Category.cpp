/*
 * Keeps a category's programs in order and writes the category's name into them as they are added,
 * inserted or fetched through Items. AddAsRead and ItemAt leave a record's own values alone, so
 * the loading and reading paths must use those. Sorting works on titles read beforehand and only
 * moves the owning pointers.
 */
#include "model/Category.h"

#include "model/ModelList.h"
#include "model/QuickSort.h"
#include "platform/Collation.h"
#include "platform/Exceptions.h"

#include <utility>

TCategory::~TCategory() { Clear(); }

TProgram* TCategory::Items(int index) {
    if (index < 0) throw EListError(index);
    if (index >= Count()) return nullptr;
    TProgram* program = programs_[static_cast<size_t>(index)].get();
    // Stamping on every fetch lets a later change of Name reach the record.
    program->Category(Name);
    return program;
}

TProgram* TCategory::ItemAt(int index) const {
    // Unlike Items, a negative index gives null here too.
    if (!InRange(programs_, index)) return nullptr;
    return programs_[static_cast<size_t>(index)].get();
}

void TCategory::Add(std::unique_ptr<TProgram>&& program) {
    ReserveOneMore(programs_);
    // The stamp comes before the record enters the list, so if it raises, the list is unchanged
    // and the caller still owns the record.
    program->Category(Name);
    programs_.push_back(std::move(program));
}

void TCategory::AddAsRead(std::unique_ptr<TProgram>&& program) {
    ReserveOneMore(programs_);
    programs_.push_back(std::move(program));
}

TProgram* TCategory::AddNew() {
    auto program = std::make_unique<TProgram>();
    TProgram* raw = program.get();
    Add(std::move(program));
    return raw;
}

void TCategory::Insert(int index, std::unique_ptr<TProgram>&& program) {
    if (index < 0 || index > Count()) throw EListError(index);
    ReserveOneMore(programs_);
    program->Category(Name);
    programs_.insert(programs_.begin() + index, std::move(program));
}

TProgram* TCategory::InsertNew(int index) {
    auto program = std::make_unique<TProgram>();
    TProgram* raw = program.get();
    Insert(index, std::move(program));
    return raw;
}

void TCategory::Delete(int index) {
    // A negative index raises here, and one past the end gives null and raises on the next line. A
    // valid one is stamped before it is deleted.
    Items(index);
    if (!InRange(programs_, index)) throw EListError(index);
    std::unique_ptr<TProgram> program = std::move(programs_[static_cast<size_t>(index)]);
    programs_.erase(programs_.begin() + index);
}

void TCategory::Clear() {
    while (!programs_.empty()) programs_.pop_back();
    programs_.clear();
}

void TCategory::Move(int from, int to) {
    if (!InRange(programs_, to)) return;
    if (from == to) return;
    // The source is checked last, so a bad one raises only when the target is valid and differs
    // from it.
    if (!InRange(programs_, from)) throw EListError(from);
    MoveEntry(programs_, from, to);
}

using TitledProgram = std::pair<std::string, std::unique_ptr<TProgram>>;

void TCategory::SortByTitle() {
    // A single record is not asked for its title, so it cannot fail the sort by being too short.
    if (Count() < 2) return;
    std::vector<TitledProgram> items;
    items.reserve(programs_.size());
    // Titles first, so a record too short to have one fails the sort before anything moves.
    std::vector<std::string> titles;
    titles.reserve(programs_.size());
    for (const auto& program : programs_) titles.push_back(program->Title());
    // From here the list holds null pointers until the last loop fills its places again.
    for (size_t i = 0; i < programs_.size(); ++i) items.emplace_back(std::move(titles[i]), std::move(programs_[i]));
    CatalogueQuickSort(
        items, 0, Count() - 1, [](const TitledProgram& item) -> const std::string& { return item.first; },
        [](const std::string& a, const std::string& b) { return CompareText(a, b); });
    // With the titles "b" and "a", the second program is now in items[0] and goes back to place 0.
    for (size_t i = 0; i < items.size(); ++i) programs_[i] = std::move(items[i].second);
}
