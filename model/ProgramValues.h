#pragma once
// The values of a program record, in column order. A record read from a table views the table's
// text, which every record read from it shares, until it is first changed; it then holds strings
// of its own. A category of 200,000 programs so costs its table's bytes once, not nineteen strings
// for each program.

#include "model/TableText.h"

#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TProgramValues {
public:
    // The values in order; a viewed record's are found line by line as the walk goes.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        const_iterator() = default;
        std::string_view operator*() const;
        const_iterator& operator++();
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator& other) const { return index_ == other.index_; }

    private:
        friend class TProgramValues;
        const_iterator(const TProgramValues* values, size_t index, const char* line)
            : values_(values), index_(index), line_(line) {}
        const TProgramValues* values_ = nullptr;
        size_t index_ = 0;
        const char* line_ = nullptr;  // of a viewed record: where value `index_` starts
    };
    using iterator = const_iterator;
    using value_type = std::string_view;
    using size_type = size_t;

    TProgramValues() = default;
    TProgramValues(const TProgramValues& other)
        : text_(other.text_),
          record_(other.record_),
          owned_(other.owned_ ? std::make_unique<std::vector<std::string>>(*other.owned_) : nullptr) {}
    TProgramValues(TProgramValues&&) noexcept = default;
    TProgramValues& operator=(const TProgramValues& other) {
        if (this != &other) *this = TProgramValues(other);
        return *this;
    }
    TProgramValues& operator=(TProgramValues&&) noexcept = default;
    // `count` empty values.
    explicit TProgramValues(size_t count) : owned_(std::make_unique<std::vector<std::string>>(count)) {}
    TProgramValues(std::vector<std::string> values)
        : owned_(std::make_unique<std::vector<std::string>>(std::move(values))) {}
    TProgramValues(std::initializer_list<std::string> values)
        : owned_(std::make_unique<std::vector<std::string>>(values)) {}
    // The record's lines in the text, which the values keep.
    TProgramValues(std::shared_ptr<const TTableText> text, TIndexRow record)
        : text_(std::move(text)), record_(record) {}

    size_t size() const { return text_ ? record_.size() : owned_ ? owned_->size() : 0; }
    bool empty() const { return size() == 0; }
    // Value `index`, which must be below size(). A viewed value lasts as long as the record; an
    // owned one until it is changed. Constant, so that assigning to it, which would change
    // nothing, does not compile: Set changes a value.
    const std::string_view operator[](size_t index) const {
        return text_ ? record_[index] : std::string_view((*owned_)[index]);
    }
    const_iterator begin() const { return {this, 0, text_ ? record_.Data() : nullptr}; }
    const_iterator end() const { return {this, size(), nullptr}; }

    // Whether the values view a table's text, unchanged since they were read.
    bool Viewed() const { return static_cast<bool>(text_); }
    void Set(size_t index, std::string value);
    void push_back(std::string value);
    std::vector<std::string> ToVector() const { return std::vector<std::string>(begin(), end()); }

    friend bool operator==(const TProgramValues& left, const TProgramValues& right);
    friend bool operator==(const TProgramValues& left, const std::vector<std::string>& right);

private:
    // Copies a viewed record's values into strings of its own, before the first change.
    void Own();

    std::shared_ptr<const TTableText> text_;
    TIndexRow record_;
    // Behind a pointer: most records view their text, and a program's every byte counts.
    std::unique_ptr<std::vector<std::string>> owned_;
};
