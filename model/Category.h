#pragma once
// Categories: a category is a named, ordered list that owns its program records.

#include "model/Program.h"
#include "platform/LargeMemory.h"

#include <memory>
#include <string>
#include <vector>

class TCategory {
public:
    TCategory() = default;
    ~TCategory();
    TCategory(const TCategory&) = delete;
    TCategory& operator=(const TCategory&) = delete;

    std::string Name;

    int Count() const { return static_cast<int>(programs_.size()); }
    // The record, stamped with this category's name; null at or past the end. A negative
    // index raises the list index error.
    TProgram* Items(int index);
    // The record at the index as it is, not stamped; null outside the list. For readers that
    // must not change a record's values, such as the loader filling in pictures.
    TProgram* ItemAt(int index) const;
    // The category takes the record on success; after a failure the caller still owns it.
    void Add(std::unique_ptr<TProgram>&& program);
    TProgram* AddNew();
    // Adds the record as it was read, not stamped with the category's name.
    void AddAsRead(std::unique_ptr<TProgram>&& program);
    void Insert(int index, std::unique_ptr<TProgram>&& program);
    TProgram* InsertNew(int index);
    void Delete(int index);
    void Clear();
    void Move(int from, int to);
    void SortByTitle();

    // The list's room for programs.
    size_t Capacity() const { return programs_.capacity(); }

private:
    // In large memory: a category may hold 200,000 programs.
    TLargeVector<std::unique_ptr<TProgram>> programs_;
};
