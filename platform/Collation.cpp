#include "platform/Collation.h"

#include "platform/Codepage.h"

#include <QByteArray>
#include <array>
#include <atomic>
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

int Sign(UCollationResult result) {
    return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1
                                                             : 0;
}

// Which bytes stand for characters the collation gives no weight at all, for this thread's copy
// of the collator.
const std::array<bool, 256>& IgnorableBytes() {
    thread_local std::array<bool, 256> ignorable{};
    thread_local int tableGeneration = -1;
    const UCollator* collator = ThreadCollator();
    if (tableGeneration != generation.load()) {
        for (int byte = 0; byte < 256; ++byte) {
            const UChar character = CatalogueCharacter(static_cast<unsigned char>(byte));
            ignorable[static_cast<size_t>(byte)] = collator && ucol_strcoll(collator, &character, 1, nullptr, 0) == UCOL_EQUAL;
        }
        tableGeneration = generation.load();
    }
    return ignorable;
}

// From this length a text is first looked over for a character with a weight; shorter texts are
// compared as they are.
constexpr size_t kLongText = 4096;

void Widen(std::string_view bytes, std::vector<UChar>& out) {
    out.resize(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i)
        out[i] = CatalogueCharacter(static_cast<unsigned char>(bytes[i]));
}

}  // namespace

int CompareText(const QString& a, const QString& b) {
    return Sign(ucol_strcoll(ThreadCollator(), reinterpret_cast<const UChar*>(a.utf16()),
                             static_cast<int32_t>(a.size()),
                             reinterpret_cast<const UChar*>(b.utf16()),
                             static_cast<int32_t>(b.size())));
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
    if (a.size() >= kLongText) a = CollatedText(a);
    if (b.size() >= kLongText) b = CollatedText(b);
    if (a.empty() && b.empty()) return 0;
    thread_local std::vector<UChar> wideA, wideB;
    Widen(a, wideA);
    Widen(b, wideB);
    return Sign(ucol_strcoll(ThreadCollator(), wideA.data(),
                             static_cast<int32_t>(wideA.size()), wideB.data(),
                             static_cast<int32_t>(wideB.size())));
}

std::string CollationKey(std::string_view text) {
    std::string key;
    AppendCollationKey(text, key);
    return key;
}

void AppendCollationKey(std::string_view text, std::string& to) {
    thread_local std::vector<UChar> wide;
    Widen(text, wide);
    const UCollator* collator = ThreadCollator();
    const size_t start = to.size();
    size_t room = wide.size() * 4 + 16;
    for (;;) {
        to.resize(start + room);
        const int32_t length = ucol_getSortKey(collator, wide.data(), static_cast<int32_t>(wide.size()),
                                               reinterpret_cast<uint8_t*>(to.data() + start), static_cast<int32_t>(room));
        if (length <= static_cast<int32_t>(room)) {
            // The length counts the closing zero byte, which plays no part in comparisons.
            to.resize(start + (length > 0 ? static_cast<size_t>(length - 1) : 0));
            return;
        }
        room = static_cast<size_t>(length);
    }
}

QString CollationLocale() { return Current().locale; }

void SetCollationLocale(const QString& locale) {
    Current().Open(locale);
    ++generation;
}
