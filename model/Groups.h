#pragma once
// Groups: one button of the group bar each, with a kind, a name, a button picture and the
// categories it owns; and the one owning list of all groups.

#include "model/Category.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Which content pane a group shows.
constexpr int kCategoryGroup = 0;
constexpr int kIndexGroup = 1;

class TGroup {
public:
    TGroup() = default;
    ~TGroup();
    TGroup(const TGroup&) = delete;
    TGroup& operator=(const TGroup&) = delete;

    int GroupType = kCategoryGroup;
    // The type's text as it was read when it is no number (GroupType is then 0): written back as
    // it was until the author chooses a type. Nothing otherwise.
    std::optional<std::string> GroupTypeText;

    const std::string& Name() const { return name_; }
    void Name(const std::string& name) { name_ = name; }

    TBitmap& Picture() { return picture_; }
    const TBitmap& Picture() const { return picture_; }
    // Copies the given bitmap's image; the caller keeps its own.
    void SetPicture(const TBitmap& bitmap) { picture_.Assign(bitmap); }

    int CategoryCount() const { return static_cast<int>(categories_.size()); }
    // Raises the list index error for an index outside the list.
    TCategory* Categories(int index) const;
    // The group takes the category and answers its index.
    int AddCategory(std::unique_ptr<TCategory>&& category);
    int AddNewCategory();
    void MoveCategory(int from, int to);
    void DeleteCategory(int index);
    void ClearCategories();
    // Appends the other group's categories, in their order, leaving it none.
    void TakeCategoriesFrom(TGroup& other);

private:
    std::string name_;
    TBitmap picture_;
    std::vector<std::unique_ptr<TCategory>> categories_;
};

class TGroups {
public:
    TGroups() = default;
    ~TGroups();
    TGroups(const TGroups&) = delete;
    TGroups& operator=(const TGroups&) = delete;
    TGroups(TGroups&&) noexcept = default;
    TGroups& operator=(TGroups&&) noexcept = default;

    int Count() const { return static_cast<int>(groups_.size()); }
    // Null at or past the end; a negative index raises the list index error.
    TGroup* Items(int index) const;
    // The list takes the group on success; after a failure the caller still owns it.
    void Add(std::unique_ptr<TGroup>&& group);
    TGroup* AddNew();
    void Insert(int index, std::unique_ptr<TGroup>&& group);
    TGroup* InsertNew(int index);
    void Delete(int index);
    void Clear();
    // Ignores a target outside the list.
    void Move(int from, int to);

private:
    std::vector<std::unique_ptr<TGroup>> groups_;
};
