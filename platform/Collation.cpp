#include "platform/Collation.h"

#include "platform/Codepage.h"

#include <QByteArray>
#include <QStringView>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <unicode/ucol.h>
#include <vector>

namespace {

struct CollatorCloser {
    void operator()(UCollator* collator) const { ucol_close(collator); }
};

QString EnvironmentLocale() {
    for (const char* name : {"LC_ALL", "LC_COLLATE", "LANG"}) {
        const QByteArray value = qgetenv(name);
        if (!value.isEmpty()) return QString::fromLocal8Bit(value);
    }
    return {};
}

// "hr_HR.UTF-8@euro" -> "hr_HR"; "C" and "POSIX" -> "" (root).
QByteArray IcuLocaleName(const QString& posix) {
    QString name = posix.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    if (name == QLatin1String("C") || name == QLatin1String("POSIX")) name.clear();
    return name.toLatin1();
}

struct State {
    QString locale;
    std::unique_ptr<UCollator, CollatorCloser> collator;

    void Open(const QString& wanted) {
        locale = wanted.isEmpty() ? EnvironmentLocale() : wanted;
        UErrorCode status = U_ZERO_ERROR;
        collator.reset(ucol_open(IcuLocaleName(locale).constData(), &status));
        if (U_FAILURE(status) || !collator) {
            status = U_ZERO_ERROR;
            collator.reset(ucol_open("", &status));
        }
        if (collator) ucol_setStrength(collator.get(), UCOL_SECONDARY);
    }
};

State& Current() {
    static State state = [] {
        State s;
        s.Open({});
        return s;
    }();
    return state;
}

// Bumped whenever the shared collator is reopened, so that each thread's copy follows it.
std::atomic<int> generation{0};

// This thread's own copy of the collator: the index loads on a thread of its own while the
// window compares names on the main thread, and a collator is not to be shared between threads.
const UCollator* ThreadCollator() {
    thread_local std::unique_ptr<UCollator, CollatorCloser> own;
    thread_local int ownGeneration = -1;
    const UCollator* shared = Current().collator.get();
    if (ownGeneration != generation.load()) {
        UErrorCode status = U_ZERO_ERROR;
        own.reset(shared ? ucol_clone(shared, &status) : nullptr);
        if (U_FAILURE(status)) own.reset();
        ownGeneration = generation.load();
    }
    return own ? own.get() : shared;
}

int Sign(UCollationResult result) { return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0; }

// Which bytes stand for characters the collation gives no weight at all, for this thread's copy
// of the collator.
const std::array<bool, 256>& IgnorableBytes() {
    thread_local std::array<bool, 256> ignorable{};
    thread_local int tableGeneration = -1;
    const UCollator* collator = ThreadCollator();
    if (tableGeneration != generation.load()) {
        for (int byte = 0; byte < 256; ++byte) {
            const UChar character = CatalogueCharacter(static_cast<unsigned char>(byte));
            ignorable[static_cast<size_t>(byte)] =
                collator && ucol_strcoll(collator, &character, 1, nullptr, 0) == UCOL_EQUAL;
        }
        tableGeneration = generation.load();
    }
    return ignorable;
}

void Widen(std::string_view bytes, std::vector<UChar>& out) {
    out.resize(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) out[i] = CatalogueCharacter(static_cast<unsigned char>(bytes[i]));
}

int32_t CollatedLength(size_t length) {
    static_assert(kCollatedLength <= static_cast<size_t>(INT32_MAX));
    return static_cast<int32_t>(std::min(length, kCollatedLength));
}

// The characters the collation weighs of catalogue bytes, widened into `out`: a text within the
// collated length as it is; a longer one without the characters that carry no weight (which
// change no comparison), up to the collated length. Answers whether weighed characters are left
// beyond those.
bool CollatedUnits(std::string_view bytes, std::vector<UChar>& out) {
    if (bytes.size() <= kCollatedLength) {
        Widen(bytes, out);
        return false;
    }
    const std::array<bool, 256>& ignorable = IgnorableBytes();
    out.clear();
    size_t at = 0;
    for (; at < bytes.size() && out.size() < kCollatedLength; ++at) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if (!ignorable[byte]) out.push_back(CatalogueCharacter(byte));
    }
    for (; at < bytes.size(); ++at)
        if (!ignorable[static_cast<unsigned char>(bytes[at])]) return true;
    return false;
}

int Order(int compared) { return compared < 0 ? -1 : compared > 0 ? 1 : 0; }

// CompareText's tie between texts whose collated beginnings compare equal: a text beyond the
// collated length sorts after one within it, and two beyond it by their bytes (or units).
template <typename Text>
int LongTextTie(Text a, bool beyondA, Text b, bool beyondB) {
    if (beyondA != beyondB) return beyondA ? 1 : -1;
    return beyondA ? Order(a.compare(b)) : 0;
}

}  // namespace

bool BeyondCollation(std::string_view text) {
    if (text.size() <= kCollatedLength) return false;
    const std::array<bool, 256>& ignorable = IgnorableBytes();
    size_t weighed = 0;
    for (const char byte : text)
        if (!ignorable[static_cast<unsigned char>(byte)] && ++weighed > kCollatedLength) return true;
    return false;
}

int CompareText(const QString& a, const QString& b) {
    const QStringView wholeA(a), wholeB(b);
    const int order = Sign(ucol_strcoll(ThreadCollator(), reinterpret_cast<const UChar*>(wholeA.utf16()),
                                        CollatedLength(static_cast<size_t>(wholeA.size())),
                                        reinterpret_cast<const UChar*>(wholeB.utf16()),
                                        CollatedLength(static_cast<size_t>(wholeB.size()))));
    if (order != 0) return order;
    return LongTextTie(wholeA, static_cast<size_t>(wholeA.size()) > kCollatedLength, wholeB,
                       static_cast<size_t>(wholeB.size()) > kCollatedLength);
}

std::string_view CollatedText(std::string_view text) {
    const std::array<bool, 256>& ignorable = IgnorableBytes();
    for (const char byte : text)
        if (!ignorable[static_cast<unsigned char>(byte)]) return text;
    return {};
}

int CompareText(std::string_view a, std::string_view b) {
    // Byte-equal texts are equal under any collation.
    if (a == b) return 0;
    thread_local std::vector<UChar> wideA, wideB;
    const bool beyondA = CollatedUnits(a, wideA);
    const bool beyondB = CollatedUnits(b, wideB);
    const int order = Sign(ucol_strcoll(ThreadCollator(), wideA.data(), CollatedLength(wideA.size()), wideB.data(),
                                        CollatedLength(wideB.size())));
    return order != 0 ? order : LongTextTie(a, beyondA, b, beyondB);
}

std::string CollationKey(std::string_view text) {
    std::string key;
    AppendCollationKey(text, key);
    return key;
}

void AppendCollationKey(std::string_view text, std::string& to) {
    thread_local std::vector<UChar> wide;
    CollatedUnits(text, wide);
    const UCollator* collator = ThreadCollator();
    const size_t start = to.size();
    // A key takes a few bytes a character; ICU answers the length it needs when that is more.
    int32_t room = CollatedLength(wide.size()) * 4 + 16;
    for (;;) {
        to.resize(start + static_cast<size_t>(room));
        const int32_t length = ucol_getSortKey(collator, wide.data(), CollatedLength(wide.size()),
                                               reinterpret_cast<uint8_t*>(to.data() + start), room);
        if (length <= room) {
            // The length counts the closing zero byte, which plays no part in comparisons.
            to.resize(start + (length > 0 ? static_cast<size_t>(length - 1) : 0));
            return;
        }
        room = length;
    }
}

QString CollationLocale() { return Current().locale; }

void SetCollationLocale(const QString& locale) {
    Current().Open(locale);
    ++generation;
}
