/*
 * Keeps the owned banners in order together with one cursor, which is a plain number and not tied
 * to a banner. Adding and inserting move the cursor to the new banner, while deleting, clearing
 * and moving leave the number alone, so it may end up past the last banner.
 */
#include "model/Banners.h"

#include "model/ModelList.h"
#include "platform/Exceptions.h"

TBanners::~TBanners() { Clear(); }

TBanner* TBanners::Items(int index) const {
    if (index < 0) throw EListError(index);
    if (index >= Count()) return nullptr;
    return banners_[static_cast<size_t>(index)].get();
}

void TBanners::Add(std::unique_ptr<TBanner>&& banner) {
    ReserveOneMore(banners_);
    banners_.push_back(std::move(banner));
    currentIndex_ = Count() - 1;
}

TBanner* TBanners::AddNew() {
    auto banner = std::make_unique<TBanner>();
    // The plain pointer is taken first, because the move below empties the owning one.
    TBanner* raw = banner.get();
    Add(std::move(banner));
    return raw;
}

void TBanners::Insert(int index, std::unique_ptr<TBanner>&& banner) {
    if (index < 0 || index > Count()) throw EListError(index);
    ReserveOneMore(banners_);
    banners_.insert(banners_.begin() + index, std::move(banner));
    currentIndex_ = index;
}

TBanner* TBanners::InsertNew(int index) {
    auto banner = std::make_unique<TBanner>();
    TBanner* raw = banner.get();
    Insert(index, std::move(banner));
    return raw;
}

void TBanners::Delete(int index) {
    if (!InRange(banners_, index)) throw EListError(index);
    // The banner is held here until the list has closed the gap, and is freed on return.
    std::unique_ptr<TBanner> banner = std::move(banners_[static_cast<size_t>(index)]);
    banners_.erase(banners_.begin() + index);
}

void TBanners::Clear() {
    while (!banners_.empty()) banners_.pop_back();
}

void TBanners::Move(int from, int to) {
    // A target outside the list is ignored before the source is checked: with three banners
    // Move(7, 3) does nothing, while Move(7, 1) raises.
    if (!InRange(banners_, to) || from == to) return;
    if (!InRange(banners_, from)) throw EListError(from);
    MoveEntry(banners_, from, to);
}

TBanner* TBanners::First() {
    currentIndex_ = 0;
    return Items(0);
}

TBanner* TBanners::Next() {
    // This also covers a cursor left past the end and an empty list, where 0 >= -1 gives null.
    if (currentIndex_ >= Count() - 1) return nullptr;
    ++currentIndex_;
    return Items(currentIndex_);
}

void TBanners::SetCurrentIndex(int index) {
    if (InRange(banners_, index)) currentIndex_ = index;
}
