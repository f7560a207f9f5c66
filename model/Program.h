#pragma once
// Program records: a record keeps its nineteen values by position in the process-wide column
// list, and reaches each field by its name.

#include "model/ProgramValues.h"
#include "platform/Bitmap.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

using TColumns = std::vector<std::string>;

// The fields of a program record in column order: a field's number is the position of its value
// in a record and of its name in the column list.
enum class TProgramField : size_t {
    Group,
    Category,
    Title,
    Vendor,
    Url,
    Description,
    Price,
    Win9x,
    WinMe,
    WinNt,
    Win2k,
    WinXp,
    Demo,
    Shareware,
    Freeware,
    Ostalo,
    Install,
    Uninstall,
    Path,
};
constexpr size_t kProgramFieldCount = static_cast<size_t>(TProgramField::Path) + 1;

// The position of the field's value in a record.
constexpr size_t ColumnOf(TProgramField field) { return static_cast<size_t>(field); }

// The column list: "group" to "path", built once before any record exists.
const TColumns& Columns();

class TProgram {
public:
    TProgram();
    // Programs come by the hundred thousand: their memory is cut from large blocks.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size) noexcept;
    // A record with the values as a table holds them, however many.
    explicit TProgram(TProgramValues&& values);

    // Entry k is the value of column k; the loader may replace the whole list with a block read
    // from a file, which then holds whatever that block held.
    TProgramValues Values;
    const TColumns& ColumnList() const { return columns_; }

    // The position of the name in the column list, compared without regard to case; -1 when
    // the name is not there.
    int FieldIndex(std::string_view name) const;

    void Group(const std::string& value);
    std::string Category() const;
    void Category(const std::string& value);
    std::string Title() const;
    void Title(const std::string& value);
    std::string Vendor() const;
    void Vendor(const std::string& value);
    std::string Url() const;
    void Url(const std::string& value);
    std::string Price() const;
    void Price(const std::string& value);
    std::string Description() const;
    void Description(const std::string& value);
    bool Win9x() const;
    void Win9x(bool value);
    bool WinMe() const;
    void WinMe(bool value);
    bool WinNt() const;
    void WinNt(bool value);
    bool Win2k() const;
    void Win2k(bool value);
    bool WinXp() const;
    void WinXp(bool value);
    bool Demo() const;
    void Demo(bool value);
    bool Shareware() const;
    void Shareware(bool value);
    bool Freeware() const;
    void Freeware(bool value);
    bool Ostalo() const;
    void Ostalo(bool value);
    void Install(bool value);
    bool Uninstall() const;
    void Uninstall(bool value);
    std::string Path() const;
    void Path(const std::string& value);

    // The picture, made when first asked for from the strip entry the loader noted: a category
    // may hold 200,000 programs, few of whose pictures are ever drawn.
    TBitmap& Picture() { return MadePicture(); }
    const TBitmap& Picture() const { return MadePicture(); }
    // Copies the given bitmap's image; the caller keeps its own.
    void SetPicture(const TBitmap& bitmap);
    // The picture is the strip entry that the loader read.
    void SetPictureEntry(TPictureEntry entry);
    // The picture's content key (TBitmap::ContentKey), without making a picture not yet made.
    size_t PictureKey(size_t seed) const;

    // The value of a column by its key; raises the list index error when the record is too
    // short to hold that column.
    std::string_view Text(std::string_view key) const;
    void SetText(std::string_view key, const std::string& value);
    bool Flag(std::string_view key) const;
    void SetFlag(std::string_view key, bool value);

private:
    size_t Position(std::string_view key) const;

    TBitmap& MadePicture() const;

    const TColumns& columns_;
    mutable std::unique_ptr<TBitmap> picture_;
    mutable TPictureEntry entry_;  // until the picture is made
};
