/*
 * Holds a program record's fields and its picture. The named accessors go through Text, SetText,
 * Flag and SetFlag to Position, which turns a column name into an index by the shared column list,
 * and then to Values, where a first change gives a viewed record strings of its own. The picture
 * is either a noted strip entry or a made bitmap, and MadePicture turns the first into the second
 * on demand. Records made singly with new take their memory from one process-wide pool.
 */
#include "model/Program.h"

#include "model/ModelList.h"
#include "model/QuickSort.h"
#include "platform/Collation.h"
#include "platform/Exceptions.h"
#include "platform/SlabPool.h"

#include <QHash>
#include <iterator>
#include <utility>

namespace {

// Flags are stored as text in their columns: SetFlag writes one of these two words, and Flag looks
// for the first.
const std::string kYes = "yes";
const std::string kNo = "no";

// Each field with the name the column list gives it; the names' order is the fields' order.
constexpr std::pair<TProgramField, const char*> kFieldNames[] = {
    {TProgramField::Group, "group"},       {TProgramField::Category, "category"},
    {TProgramField::Title, "title"},       {TProgramField::Vendor, "vendor"},
    {TProgramField::Url, "url"},           {TProgramField::Description, "description"},
    {TProgramField::Price, "price"},       {TProgramField::Win9x, "win9x"},
    {TProgramField::WinMe, "winMe"},       {TProgramField::WinNt, "winNt"},
    {TProgramField::Win2k, "win2k"},       {TProgramField::WinXp, "winXp"},
    {TProgramField::Demo, "demo"},         {TProgramField::Shareware, "shareware"},
    {TProgramField::Freeware, "freeware"}, {TProgramField::Ostalo, "ostalo"},
    {TProgramField::Install, "install"},   {TProgramField::Uninstall, "uninstall"},
    {TProgramField::Path, "path"},
};

constexpr bool NamedInFieldOrder() {
    // Checked first, so that the loop below does not index past the table when an entry is
    // missing.
    if (std::size(kFieldNames) != kProgramFieldCount) return false;
    for (size_t i = 0; i < kProgramFieldCount; ++i)
        if (ColumnOf(kFieldNames[i].first) != i) return false;
    return true;
}
static_assert(NamedInFieldOrder(), "every field is named once, in the order of the fields");

}  // namespace

const TColumns& Columns() {
    // Built by the first call and unchanged after it, since every record keeps a reference to this
    // one list.
    static const TColumns columns = [] {
        TColumns names;
        for (const auto& named : kFieldNames) names.emplace_back(named.second);
        return names;
    }();
    return columns;
}

namespace {

// Never destroyed: programs may outlive every other static object.
TSlabPool& ProgramPool() {
    static TSlabPool* const pool = new TSlabPool(sizeof(TProgram));
    return *pool;
}

}  // namespace

void* TProgram::operator new(std::size_t size) {
    // A derived class of another size would not fit the pool's blocks and takes the general heap
    // instead. operator delete repeats the same test, so that memory goes back where it came from.
    if (size != sizeof(TProgram)) return ::operator new(size);
    return ProgramPool().Allocate();
}

void TProgram::operator delete(void* memory, std::size_t size) noexcept {
    if (size != sizeof(TProgram)) return ::operator delete(memory);
    ProgramPool().Release(memory);
}

// Values takes its size from Columns() and not from columns_, which is declared later and so is
// not yet bound. The setters need that full size, because Position refuses a column beyond the
// end. The columns not set here stay empty, which Flag reads as false for demo, shareware,
// freeware and ostalo.
TProgram::TProgram() : Values(Columns().size()), columns_(Columns()) {
    Title({});
    Vendor({});
    Url({});
    Description({});
    Win9x(false);
    WinMe(false);
    WinNt(false);
    Win2k(false);
    WinXp(false);
    Install(false);
    Uninstall(false);
    Path({});
}

TProgram::TProgram(TProgramValues&& values) : Values(std::move(values)), columns_(Columns()) {}

int TProgram::FieldIndex(std::string_view name) const {
    // The column names differ from one another under the comparison, so the first name equal
    // byte for byte is also the first equal without regard to case: a cheap answer first.
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i] == name) return static_cast<int>(i);
    // Reached only when the exact pass finds nothing, as for "WINXP", which answers 11 just as
    // "winXp" does.
    for (size_t i = 0; i < columns_.size(); ++i)
        if (SameText(columns_[i], name)) return static_cast<int>(i);
    return -1;
}

size_t TProgram::Position(std::string_view key) const {
    const int index = FieldIndex(key);
    // A record from a table may hold fewer values than there are columns: with five values,
    // "price" is found at 6 and raises EListError(6), while an unknown name raises EListError(-1).
    // The sign is tested before the cast, which would turn -1 into a huge number.
    if (index < 0 || static_cast<size_t>(index) >= Values.size()) throw EListError(index);
    return static_cast<size_t>(index);
}

std::string_view TProgram::Text(std::string_view key) const { return Values[Position(key)]; }

void TProgram::SetText(std::string_view key, const std::string& value) { Values.Set(Position(key), value); }

// Only the exact lower-case word counts: an empty value, "Yes" or "1" reads as false.
bool TProgram::Flag(std::string_view key) const { return Text(key) == kYes; }

void TProgram::SetFlag(std::string_view key, bool value) { SetText(key, value ? kYes : kNo); }

void TProgram::Group(const std::string& value) { SetText("group", value); }
std::string TProgram::Category() const { return std::string(Text("category")); }
void TProgram::Category(const std::string& value) { SetText("category", value); }
std::string TProgram::Title() const { return std::string(Text("title")); }
void TProgram::Title(const std::string& value) { SetText("title", value); }
std::string TProgram::Vendor() const { return std::string(Text("vendor")); }
void TProgram::Vendor(const std::string& value) { SetText("vendor", value); }
std::string TProgram::Url() const { return std::string(Text("url")); }
void TProgram::Url(const std::string& value) { SetText("url", value); }
std::string TProgram::Price() const { return std::string(Text("price")); }
void TProgram::Price(const std::string& value) { SetText("price", value); }
std::string TProgram::Description() const { return std::string(Text("description")); }
void TProgram::Description(const std::string& value) { SetText("description", value); }
bool TProgram::Win9x() const { return Flag("win9x"); }
void TProgram::Win9x(bool value) { SetFlag("win9x", value); }
bool TProgram::WinMe() const { return Flag("winMe"); }
void TProgram::WinMe(bool value) { SetFlag("winMe", value); }
bool TProgram::WinNt() const { return Flag("winNt"); }
void TProgram::WinNt(bool value) { SetFlag("winNt", value); }
bool TProgram::Win2k() const { return Flag("win2k"); }
void TProgram::Win2k(bool value) { SetFlag("win2k", value); }
bool TProgram::WinXp() const { return Flag("winXp"); }
void TProgram::WinXp(bool value) { SetFlag("winXp", value); }
bool TProgram::Demo() const { return Flag("demo"); }
void TProgram::Demo(bool value) { SetFlag("demo", value); }
bool TProgram::Shareware() const { return Flag("shareware"); }
void TProgram::Shareware(bool value) { SetFlag("shareware", value); }
bool TProgram::Freeware() const { return Flag("freeware"); }
void TProgram::Freeware(bool value) { SetFlag("freeware", value); }
bool TProgram::Ostalo() const { return Flag("ostalo"); }
void TProgram::Ostalo(bool value) { SetFlag("ostalo", value); }
void TProgram::Install(bool value) { SetFlag("install", value); }
bool TProgram::Uninstall() const { return Flag("uninstall"); }
void TProgram::Uninstall(bool value) { SetFlag("uninstall", value); }
std::string TProgram::Path() const { return std::string(Text("path")); }
void TProgram::Path(const std::string& value) { SetText("path", value); }

// Picture() first makes the bitmap, reading the noted entry if there is one, and so clears entry_;
// the assignment then replaces the image.
void TProgram::SetPicture(const TBitmap& bitmap) { Picture().Assign(bitmap); }

void TProgram::SetPictureEntry(TPictureEntry entry) {
    // A picture already made would win over the new entry in MadePicture and PictureKey, so it is
    // dropped first. References handed out earlier by Picture() end here.
    picture_.reset();
    entry_ = std::move(entry);
}

size_t TProgram::PictureKey(size_t seed) const {
    if (picture_) return picture_->ContentKey(seed);
    // The key the picture will have once made from the entry.
    if (entry_.Source) return qHashMulti(seed, entry_.Source.get(), entry_.Offset, entry_.Length);
    // With neither form present MadePicture would make an empty bitmap, so the key of one is the
    // answer here too.
    return TBitmap().ContentKey(seed);
}

TBitmap& TProgram::MadePicture() const {
    if (!picture_) {
        // Kept in a local until loaded: if the load throws, picture_ stays null and the entry
        // remains for the next call.
        auto made = std::make_unique<TBitmap>();
        if (entry_.Source) made->LoadFromEntry(entry_);
        picture_ = std::move(made);
        entry_ = {};
    }
    return *picture_;
}
