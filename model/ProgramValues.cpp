/*
 * Reads values from the shared table text or from the record's own strings, with text_ deciding
 * which, and moves a record from the first form to the second when it is changed.
 */
#include "model/ProgramValues.h"

#include <algorithm>

std::string_view TProgramValues::const_iterator::operator*() const {
    if (!values_->text_) return (*values_->owned_)[index_];
    return TIndexRow::LineAt(line_, values_->record_.Data() + values_->record_.Bytes());
}

TProgramValues::const_iterator& TProgramValues::const_iterator::operator++() {
    if (values_->text_) line_ = TIndexRow::NextLine(line_, values_->record_.Data() + values_->record_.Bytes());
    ++index_;
    return *this;
}

void TProgramValues::Own() {
    if (owned_) return;
    // Copied while text_ is still set, as size() and the iterators read through it; resetting it
    // first would leave nothing to copy.
    owned_ = std::make_unique<std::vector<std::string>>(ToVector());
    text_.reset();
    record_ = {};
}

void TProgramValues::Set(size_t index, std::string value) {
    Own();
    (*owned_)[index] = std::move(value);
}

void TProgramValues::push_back(std::string value) {
    Own();
    owned_->push_back(std::move(value));
}

bool operator==(const TProgramValues& left, const TProgramValues& right) {
    // Sizes come first, since std::equal would run past a shorter right side.
    return left.size() == right.size() && std::equal(left.begin(), left.end(), right.begin());
}

bool operator==(const TProgramValues& left, const std::vector<std::string>& right) {
    return left.size() == right.size() && std::equal(left.begin(), left.end(), right.begin());
}
