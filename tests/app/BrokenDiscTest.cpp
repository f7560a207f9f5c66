// The sample disc broken one catalogue file at a time, in every way a disc gets broken: the file
// missing, a folder in its place, empty, cut short, one byte changed, LF-only line ends, a picture
// header that claims a huge or impossible size. On each broken disc the main window must start
// without a crash or a sanitizer report, show what could be read, report only the system's own
// errors, and a Save must either refuse and leave every file as it was, or write a catalogue that
// loads back to the very model that was shown.

#include "MainWindowSupport.h"
#include "app/MainForm.h"
#include "common/CatalogueFolder.h"
#include "common/TestSupport.h"
#include "model/Banners.h"
#include "model/Groups.h"
#include "platform/Codepage.h"
#include "platform/SpeedButton.h"
#include "views/BannerPresenter.h"
#include "views/CategoryPresenter.h"
#include "views/GroupsPresenter.h"
#include "views/IndexPresenter.h"
#include "views/ViewRepository.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QRegularExpression>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kSample = QStringLiteral(DISCBROWSER_SOURCE_DIR "/sample/");

const char* const kCatalogueFiles[] = {
    "caption.txt", "banners.tbl", "banners.img", "groups.tbl", "groups.img", "0.tbl", "1.tbl", "2.tbl", "3.tbl",
    "4.tbl",       "5.tbl",       "0.img",       "1.img",      "2.img",      "3.img", "4.img", "5.img", "index.tbl"};

// The sample's catalogue files (not its installers, which no load or save touches), copied once.
class SampleCopy {
public:
    SampleCopy() {
        for (const char* name : kCatalogueFiles) QFile::copy(kSample + name, Path() + name);
    }
    QString Path() const { return dir_.path() + "/"; }
    // Each disc links the copy's files: a save replaces a file by renaming its new one over it, so
    // the copy keeps its bytes (and a save that wrote in place would show on every later disc).
    void LinkInto(const QString& folder) const {
        for (const char* name : kCatalogueFiles)
            if (::link(QFile::encodeName(Path() + name).constData(), QFile::encodeName(folder + name).constData()) != 0)
                QFile::copy(Path() + name, folder + name);
    }

private:
    QTemporaryDir dir_;
};

// Every entry of the folder, hidden ones included, by what a write or a replacement would change:
// its inode, size and modification time (folders marked). A refused save must leave exactly
// this, and no temporary file.
std::map<QString, std::string> FolderState(const QString& folder) {
    std::map<QString, std::string> state;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        struct stat info {};
        if (::stat(QFile::encodeName(folder + name).constData(), &info) != 0) continue;
        state[name] = std::to_string(info.st_ino) + (S_ISDIR(info.st_mode) ? " folder " : " file ") +
                      std::to_string(info.st_size) + " " + std::to_string(info.st_mtim.tv_sec) + "." +
                      std::to_string(info.st_mtim.tv_nsec);
    }
    return state;
}

QStringList Temporaries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).filter(".saving");
}

// ---------------------------------------------------------------------------------------------
// The model as the window holds it, down to every value and picture.

struct PictureShot {
    int Width = 0;
    int Height = 0;
    QByteArray Pixels;  // a digest of the decoded pixels, where they were decoded
    // The pixels are compared where both sides decoded them.
    bool operator==(const PictureShot& other) const {
        return Width == other.Width && Height == other.Height &&
               (Pixels.isEmpty() || other.Pixels.isEmpty() || Pixels == other.Pixels);
    }
};

// Pictures of more pixels than this are measured, not decoded, each time they are shot.
constexpr qint64 kDigestPixels = 1 << 22;

PictureShot Shoot(const TBitmap* picture, bool decode) {
    PictureShot shot;
    if (!picture || picture->Empty()) return shot;
    shot.Width = picture->Width();
    shot.Height = picture->Height();
    if (!decode || qint64(shot.Width) * shot.Height > kDigestPixels) return shot;
    // Decoding is also what showing the picture would do: a header that lies about its size is
    // caught here, under the sanitizers, if the reader let it through.
    const QImage& image = picture->Image();
    QCryptographicHash hash(QCryptographicHash::Md5);
    for (int y = 0; y < image.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 4));
    shot.Pixels = hash.result();
    return shot;
}

struct CategoryShot {
    std::string Name;
    std::vector<std::vector<std::string>> Values;
    std::vector<PictureShot> Pictures;
    bool operator==(const CategoryShot&) const = default;
};

struct GroupShot {
    int Type = 0;
    std::string Name;
    PictureShot Picture;
    std::vector<CategoryShot> Categories;
    bool operator==(const GroupShot&) const = default;
};

struct BannerShot {
    std::string Hint;
    std::string Action;
    int Duration = 0;
    PictureShot Picture;
    bool operator==(const BannerShot&) const = default;
};

struct ModelShot {
    QString Caption;
    std::vector<BannerShot> Banners;
    std::vector<GroupShot> Groups;
};

// The pixels of the pictures of the named strip are decoded; of every strip for "*".
ModelShot Shoot(const TMainForm& form, const QString& strip) {
    auto decode = [&](const QString& name) { return strip == "*" || strip == name; };
    ModelShot shot;
    shot.Caption = form.lblCaption->text();
    if (form.BannerPresenter) {
        const TBanners& banners = form.BannerPresenter->Banners;
        for (int i = 0; i < banners.Count(); ++i) {
            const TBanner* banner = banners.Items(i);
            shot.Banners.push_back(
                {banner->Hint, banner->Action, banner->Duration, Shoot(banner->Picture(), decode("banners.img"))});
        }
    }
    const TGroups& groups = TGroupsPresenter::Instance().Groups;
    for (int g = 0; g < groups.Count(); ++g) {
        const TGroup* group = groups.Items(g);
        GroupShot groupShot{group->GroupType, group->Name(), Shoot(&group->Picture(), decode("groups.img")), {}};
        for (int c = 0; c < group->CategoryCount(); ++c) {
            const TCategory* category = group->Categories(c);
            CategoryShot categoryShot{category->Name, {}, {}};
            for (int p = 0; p < category->Count(); ++p) {
                categoryShot.Values.push_back(category->ItemAt(p)->Values.ToVector());
                categoryShot.Pictures.push_back(
                    Shoot(&category->ItemAt(p)->Picture(), decode(QStringLiteral("%1.img").arg(g))));
            }
            groupShot.Categories.push_back(std::move(categoryShot));
        }
        shot.Groups.push_back(std::move(groupShot));
    }
    return shot;
}

// The model as a save writes it: an empty picture is written as the 1 by 1 placeholder, a
// category without programs is not written (and a category view gives an empty group one when it
// shows it), and neighbouring categories of one name read back as one.
ModelShot AsSaved(ModelShot shot) {
    const PictureShot placeholder = Shoot(std::make_unique<TBitmap>(1, 1).get(), true);
    auto fill = [&](PictureShot& picture) {
        if (picture.Width == 0) picture = placeholder;
    };
    for (BannerShot& banner : shot.Banners) fill(banner.Picture);
    for (GroupShot& group : shot.Groups) {
        fill(group.Picture);
        std::vector<CategoryShot> written;
        for (CategoryShot& category : group.Categories) {
            if (category.Values.empty()) continue;
            for (PictureShot& picture : category.Pictures) fill(picture);
            if (!written.empty() && written.back().Name == category.Name) {
                written.back().Values.insert(written.back().Values.end(), category.Values.begin(),
                                             category.Values.end());
                written.back().Pictures.insert(written.back().Pictures.end(), category.Pictures.begin(),
                                               category.Pictures.end());
            } else {
                written.push_back(std::move(category));
            }
        }
        group.Categories = std::move(written);
    }
    return shot;
}

QString Quote(const std::string& text) { return "\"" + FromCatalogue(text) + "\""; }

QString Describe(const PictureShot& p) {
    return QStringLiteral("%1 x %2 %3").arg(p.Width).arg(p.Height).arg(QString::fromLatin1(p.Pixels.toHex().left(8)));
}

// The first difference of two groups, or empty text.
QString GroupDifference(const GroupShot& a, const GroupShot& b, int g) {
    const QString at = QStringLiteral("group %1: ").arg(g);
    if (a.Type != b.Type || a.Name != b.Name)
        return at + QStringLiteral("%1 %2 against %3 %4").arg(a.Type).arg(Quote(a.Name)).arg(b.Type).arg(Quote(b.Name));
    if (!(a.Picture == b.Picture)) return at + "picture " + Describe(a.Picture) + " against " + Describe(b.Picture);
    if (a.Categories.size() != b.Categories.size())
        return at + QStringLiteral("%1 categories against %2").arg(a.Categories.size()).arg(b.Categories.size());
    for (size_t c = 0; c < a.Categories.size(); ++c) {
        const CategoryShot& x = a.Categories[c];
        const CategoryShot& y = b.Categories[c];
        const QString in = at + QStringLiteral("category %1 %2: ").arg(c).arg(Quote(x.Name));
        if (x.Name != y.Name) return in + "named " + Quote(y.Name);
        if (x.Values.size() != y.Values.size())
            return in + QStringLiteral("%1 programs against %2").arg(x.Values.size()).arg(y.Values.size());
        for (size_t p = 0; p < x.Values.size(); ++p) {
            if (x.Values[p] != y.Values[p]) {
                QStringList left, right;
                for (const auto& v : x.Values[p]) left << Quote(v);
                for (const auto& v : y.Values[p]) right << Quote(v);
                return in + QStringLiteral("program %1: [%2] against [%3]").arg(p).arg(left.join(","), right.join(","));
            }
            if (!(x.Pictures[p] == y.Pictures[p]))
                return in + QStringLiteral("picture of program %1: ").arg(p) + Describe(x.Pictures[p]) + " against " +
                       Describe(y.Pictures[p]);
        }
    }
    return {};
}

QString BannersDifference(const std::vector<BannerShot>& a, const std::vector<BannerShot>& b) {
    if (a.size() != b.size()) return QStringLiteral("%1 banners against %2").arg(a.size()).arg(b.size());
    for (size_t i = 0; i < a.size(); ++i)
        if (!(a[i] == b[i]))
            return QStringLiteral("banner %1: %2 %3 %4 %5 against %6 %7 %8 %9")
                .arg(i)
                .arg(Quote(a[i].Hint), Quote(a[i].Action))
                .arg(a[i].Duration)
                .arg(Describe(a[i].Picture), Quote(b[i].Hint), Quote(b[i].Action))
                .arg(b[i].Duration)
                .arg(Describe(b[i].Picture));
    return {};
}

// The first difference of two models, or empty text.
QString Difference(const ModelShot& a, const ModelShot& b) {
    if (a.Caption != b.Caption) return "caption " + a.Caption + " against " + b.Caption;
    if (QString banners = BannersDifference(a.Banners, b.Banners); !banners.isEmpty()) return banners;
    if (a.Groups.size() != b.Groups.size())
        return QStringLiteral("%1 groups against %2").arg(a.Groups.size()).arg(b.Groups.size());
    for (size_t g = 0; g < a.Groups.size(); ++g)
        if (QString group = GroupDifference(a.Groups[g], b.Groups[g], int(g)); !group.isEmpty()) return group;
    return {};
}

// ---------------------------------------------------------------------------------------------
// The damages.

struct Damage {
    enum Kind { Remove, Folder, Bytes };
    QString Name;
    Kind How = Bytes;
    // The damaged bytes; nothing where the damage would not change the file.
    std::function<std::optional<QByteArray>(const QByteArray& bytes, const QString& file)> Make;
};

std::optional<QByteArray> Changed(const QByteArray& original, QByteArray damaged) {
    if (damaged == original) return std::nullopt;
    return damaged;
}

Damage Cut(const QString& name, std::function<qsizetype(qsizetype)> keep) {
    return {name, Damage::Bytes, [keep](const QByteArray& bytes, const QString&) -> std::optional<QByteArray> {
                const qsizetype kept = keep(bytes.size());
                if (kept <= 0 || kept >= bytes.size()) return std::nullopt;
                return bytes.left(kept);
            }};
}

// The byte at the position becomes the value; where it already holds it, the value with its
// top bit flipped.
Damage ChangeByte(const QString& name, std::function<qsizetype(qsizetype)> position, char value) {
    return {name, Damage::Bytes,
            [position, value](const QByteArray& bytes, const QString&) -> std::optional<QByteArray> {
                if (bytes.isEmpty()) return std::nullopt;
                QByteArray damaged = bytes;
                const qsizetype at = std::clamp<qsizetype>(position(bytes.size()), 0, bytes.size() - 1);
                damaged[at] = damaged[at] == value ? char(value ^ 0x80) : value;
                return damaged;
            }};
}

// Where the entries of a strip start, walked by the size in each entry's file header: the sample's
// strips are written with exact sizes there.
std::vector<qsizetype> EntryStarts(const QByteArray& strip) {
    std::vector<qsizetype> starts;
    qsizetype at = 0;
    while (at + 54 <= strip.size() && strip.mid(at, 2) == "BM") {
        starts.push_back(at);
        const auto size = qFromLittleEndian<quint32>(strip.constData() + at + 2);
        if (size < 54) break;
        at += qsizetype(size);
    }
    return starts;
}

// One entry of a strip (its first, or the one in the middle) gets 32-bit fields of its headers
// changed: offsets within the entry and their new values.
Damage Header(const QString& name, bool middle, std::vector<std::pair<int, quint32>> fields) {
    return {name, Damage::Bytes,
            [middle, fields](const QByteArray& bytes, const QString& file) -> std::optional<QByteArray> {
                if (!file.endsWith(".img")) return std::nullopt;
                const std::vector<qsizetype> starts = EntryStarts(bytes);
                if (starts.empty()) return std::nullopt;
                const qsizetype entry = starts[middle ? starts.size() / 2 : 0];
                if (middle && starts.size() < 2) return std::nullopt;
                QByteArray damaged = bytes;
                for (const auto& [offset, value] : fields)
                    qToLittleEndian<quint32>(value, damaged.data() + entry + offset);
                return Changed(bytes, damaged);
            }};
}

// Offsets of the information header's fields within an entry.
constexpr int kHeaderSize = 14;
constexpr int kWidth = 18;
constexpr int kHeight = 22;
constexpr int kSizeImage = 34;
constexpr int kColoursUsed = 46;

std::vector<Damage> Damages() {
    std::vector<Damage> damages = {
        {"missing", Damage::Remove, {}},
        {"a folder in its place", Damage::Folder, {}},
        {"empty", Damage::Bytes, [](const QByteArray& bytes, const QString&) { return Changed(bytes, {}); }},
        Cut("cut to 1 byte", [](qsizetype) { return 1; }),
        Cut("cut to half", [](qsizetype size) { return size / 2; }),
        Cut("cut by its last byte", [](qsizetype size) { return size - 1; }),
        ChangeByte(
            "first byte 0", [](qsizetype) { return 0; }, '\0'),
        ChangeByte(
            "byte at a third TAB", [](qsizetype size) { return size / 3; }, '\t'),
        ChangeByte(
            "middle byte LF", [](qsizetype size) { return size / 2; }, '\n'),
        ChangeByte(
            "last byte end-of-file mark", [](qsizetype size) { return size - 1; }, '\x1A'),
        {"LF-only line ends", Damage::Bytes,
         [](const QByteArray& bytes, const QString& file) -> std::optional<QByteArray> {
             if (file.endsWith(".img")) return std::nullopt;
             return Changed(bytes, QByteArray(bytes).replace("\r\n", "\n"));
         }},
    };
    // Each on the first picture of the strip; the ones that a reader might let through, also on
    // a picture in the middle, with pictures before and after it.
    for (bool middle : {false, true}) {
        const QString which = middle ? "middle picture" : "first picture";
        damages.push_back(Header(which + " claims 100000 x 100000", middle, {{kWidth, 100000}, {kHeight, 100000}}));
        damages.push_back(Header(which + " claims 2^32-1 pixel bytes", middle, {{kSizeImage, 0xFFFFFFFF}}));
    }
    damages.push_back(Header("first picture claims a height of -2^31", false, {{kHeight, 0x80000000}}));
    damages.push_back(Header("first picture claims a width of -1", false, {{kWidth, 0xFFFFFFFF}}));
    damages.push_back(
        Header("first picture claims 2^31-1 x 2^31-1", false, {{kWidth, 0x7FFFFFFF}, {kHeight, 0x7FFFFFFF}}));
    damages.push_back(Header("first picture claims 2^32-1 colours", false, {{kColoursUsed, 0xFFFFFFFF}}));
    damages.push_back(Header("first picture claims a 124-byte header", false, {{kHeaderSize, 124}}));
    // Inside the pixel limit, far beyond what the bytes hold: allowed, drawn with the missing
    // pixels black. (At the limit itself each picture decodes to 256 MiB: seconds a disc here.)
    damages.push_back(Header("first picture claims 2000 x 2000", false, {{kWidth, 2000}, {kHeight, 2000}}));
    return damages;
}

// The messages the system reports for a broken catalogue file.
bool IsSystemMessage(const QString& message, const QString& damagedPath) {
    static const QRegularExpression listIndex(QStringLiteral("^List index out of bounds \\(-?\\d+\\)$"));
    return message == "Bitmap image is not valid" || message == "Cannot open file " + damagedPath ||
           message.startsWith("Cannot read file " + damagedPath + ": ") || listIndex.match(message).hasMatch();
}

class BrokenDisc : public ::testing::Test {
protected:
    static std::unique_ptr<TMainForm> Start(const QString& folder) { return StartMainWindow(folder); }
};

// The window shows what was read: one button per group, and the pane of each group's kind when
// its button is clicked (group 0's is shown from the start).
void ExpectShown(TMainForm& form, TfrmRepository& repository) {
    TGroups& groups = TGroupsPresenter::Instance().Groups;
    const QList<TSpeedButton*> buttons = form.coolPanel->findChildren<TSpeedButton*>();
    ASSERT_EQ(buttons.size(), groups.Count());
    for (int g = 0; g < groups.Count(); ++g) {
        SCOPED_TRACE(g);
        TSpeedButton* button = buttons[g];
        ASSERT_EQ(button->Tag, g);
        if (g > 0) button->Click();
        const int type = groups.Items(g)->GroupType;
        if (type != kCategoryGroup && type != kIndexGroup) continue;  // nothing is shown for it
        EXPECT_EQ(repository.pnlCategory->parentWidget() == &form, type == kCategoryGroup);
        EXPECT_EQ(repository.pnlIndex->parentWidget() == &form, type == kIndexGroup);
        if (type == kCategoryGroup) {
            EXPECT_EQ(TCategoryPresenter::Instance().Group, groups.Items(g));
        }
    }
}

}  // namespace

TEST_F(BrokenDisc, EveryFileBrokenEveryWay) {
    QElapsedTimer timer;
    timer.start();
    const QByteArray sampleIndex = ReadFile(kSample + "index.tbl");
    ASSERT_FALSE(sampleIndex.isEmpty()) << "the sample disc";

    // The whole disc, for what a damage must not touch.
    const SampleCopy sample;
    ModelShot whole;
    {
        CatalogueFolder folder;
        sample.LinkInto(folder.Path());
        TfrmRepository repository;
        auto form = Start(folder.Path());
        ASSERT_TRUE(form->CatalogueLoadedWhole());
        ExpectShown(*form, repository);
        whole = Shoot(*form, "*");
    }
    ASSERT_EQ(whole.Groups.size(), 6u);
    ASSERT_EQ(whole.Banners.size(), 4u);

    const std::vector<Damage> damages = Damages();
    int tried = 0;
    int refused = 0;
    for (const char* file : kCatalogueFiles) {
        const QString name = file;
        const QByteArray original = ReadFile(kSample + name);
        for (const Damage& damage : damages) {
            std::optional<QByteArray> damaged;
            if (damage.How == Damage::Bytes) {
                damaged = damage.Make(original, name);
                if (!damaged) continue;
            }
            SCOPED_TRACE((name + ", " + damage.Name).toStdString());
            ++tried;
            CatalogueFolder folder;
            sample.LinkInto(folder.Path());
            const QString path = folder.Path() + name;
            QFile::remove(path);
            if (damage.How == Damage::Folder) QDir().mkdir(path);
            if (damaged) folder.Write(name, *damaged);

            ModelShot shown;
            std::optional<TfrmRepository> repository(std::in_place);
            std::unique_ptr<TMainForm> form;
            QStringList startErrors;
            {
                RecordingErrorSink errors;
                form = Start(folder.Path());
                ExpectShown(*form, *repository);
                shown = Shoot(*form, name);
                startErrors = errors.Messages;
            }
            // Only the banner files and the index are reported; the rest fails silently.
            for (const QString& message : startErrors) {
                // Banners lost from their table leave their pictures past the records, which a save
                // would drop: the strip says so.
                const bool picturesPastTheRecords =
                    name == "banners.tbl" &&
                    message.startsWith("Cannot read file " + folder.Path() + "banners.img: It holds ") &&
                    message.endsWith(" bytes after the pictures of its records; saving would drop them");
                EXPECT_TRUE(IsSystemMessage(message, path) || picturesPastTheRecords) << message.toStdString();
                EXPECT_TRUE(name.startsWith("banners.") || name == "index.tbl") << message.toStdString();
            }
            // A strip that failed leaves the pictures after the failure unread: a save would
            // write over them.
            if (name == "banners.img" && !startErrors.isEmpty()) {
                EXPECT_FALSE(form->CatalogueLoadedWhole());
            }

            // What the damage does not touch is as on the whole disc.
            const bool groupFile = name.front().isDigit();
            const int damagedGroup = groupFile ? name.section('.', 0, 0).toInt() : -1;
            if (name != "caption.txt") {
                EXPECT_EQ(shown.Caption.toStdString(), whole.Caption.toStdString());
            }
            if (!name.startsWith("banners")) {
                EXPECT_EQ(BannersDifference(shown.Banners, whole.Banners).toStdString(), "");
            }
            if (name == "banners.img") {
                ASSERT_EQ(shown.Banners.size(), whole.Banners.size());
                for (size_t i = 0; i < shown.Banners.size(); ++i) {
                    EXPECT_EQ(shown.Banners[i].Hint, whole.Banners[i].Hint);
                    EXPECT_EQ(shown.Banners[i].Duration, whole.Banners[i].Duration);
                }
            }
            if (!name.startsWith("groups")) {
                ASSERT_EQ(shown.Groups.size(), whole.Groups.size());
                for (size_t g = 0; g < whole.Groups.size(); ++g) {
                    if (int(g) == damagedGroup) {
                        // A bad strip costs its group no program; a bad table no picture's place.
                        GroupShot expected = whole.Groups[g];
                        expected.Categories = shown.Groups[g].Categories;
                        EXPECT_EQ(GroupDifference(shown.Groups[g], expected, int(g)).toStdString(), "");
                        if (name.endsWith(".img")) {
                            ASSERT_EQ(shown.Groups[g].Categories.size(), whole.Groups[g].Categories.size());
                            for (size_t c = 0; c < whole.Groups[g].Categories.size(); ++c) {
                                EXPECT_TRUE(shown.Groups[g].Categories[c].Values ==
                                            whole.Groups[g].Categories[c].Values)
                                    << "category " << c;
                            }
                        }
                        continue;
                    }
                    EXPECT_EQ(GroupDifference(shown.Groups[g], whole.Groups[g], int(g)).toStdString(), "");
                }
            }

            // Save: refused with every file as it was, or written so that it loads back as shown.
            const std::map<QString, std::string> before = FolderState(folder.Path());
            QStringList saveErrors;
            {
                RecordingErrorSink errors;
                form->mnuFileSave->trigger();
                saveErrors = errors.Messages;
            }
            EXPECT_EQ(Temporaries(folder.Path()).join(" ").toStdString(), "");
            if (!saveErrors.isEmpty()) {
                ++refused;
                ASSERT_EQ(saveErrors.size(), 1) << saveErrors.join(" | ").toStdString();
                const QString& message = saveErrors[0];
                EXPECT_TRUE(message.startsWith("The catalogue was not saved") ||
                            message == "Cannot create file " + path)
                    << message.toStdString();
                EXPECT_TRUE(FolderState(folder.Path()) == before) << "a refused save changed the folder";
                continue;
            }
            EXPECT_TRUE(form->CatalogueLoadedWhole()) << "saved over what was never read";
            form.reset();
            repository.emplace();
            RecordingErrorSink errors;
            auto again = Start(folder.Path());
            EXPECT_TRUE(again->CatalogueLoadedWhole());
            ExpectShown(*again, *repository);
            // The index is never written: its errors come back with it.
            EXPECT_EQ(errors.Messages.join(" | ").toStdString(),
                      name == "index.tbl" ? startErrors.join(" | ").toStdString() : "");
            EXPECT_EQ(Difference(AsSaved(Shoot(*again, name)), AsSaved(shown)).toStdString(), "");
            EXPECT_TRUE(ReadFile(folder.Path() + "index.tbl") ==
                        (name == "index.tbl" ? damaged.value_or(QByteArray()) : sampleIndex));
        }
    }
    // 18 files, up to 20 damages each, the changes that would change nothing left out: 241 broken
    // discs.
    std::printf("[ BrokenDisc ] %d broken discs tried, %d saves refused, %lld ms\n", tried, refused,
                static_cast<long long>(timer.elapsed()));
    EXPECT_GT(tried, 200);
}
