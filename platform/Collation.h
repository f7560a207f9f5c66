#pragma once
// The one locale-aware, case-insensitive comparison: ICU collation at secondary strength, so
// letter case is ignored and accents are kept, under the user's locale from the environment.

#include <QString>
#include <string>
#include <string_view>

// How much of a text the collation weighs. A longer text (a damaged or hostile value of up to
// gigabytes) is collated by its first kCollatedLength characters that carry a weight and, where
// those compare equal, sorts after every text without more of them, and among its like by its
// bytes: no text costs more than this much collation's memory, and every text of this length or
// shorter compares exactly as the collation has it. No name, title or category comes near it.
constexpr size_t kCollatedLength = 4096;

// Whether the text holds more characters with a weight than the collation weighs.
bool BeyondCollation(std::string_view text);

// Below zero, zero or above zero as the first text sorts before, with or after the second.
int CompareText(const QString& a, const QString& b);
// The same for catalogue bytes (code page 1250).
int CompareText(std::string_view a, std::string_view b);

// The sort key of catalogue bytes: two keys compare byte for byte exactly as their texts
// compare under CompareText, so a text is collated once however often it is compared. A text
// beyond the collation's length is keyed by its collated beginning only: where two such keys are
// equal, CompareText's tie (the shorter text first, then the bytes) is the caller's to apply,
// with BeyondCollation and the texts themselves, which are never copied into a key.
std::string CollationKey(std::string_view text);
// The same key appended to `to`: many keys share one buffer.
void AppendCollationKey(std::string_view text, std::string& to);

// Whether the two texts are equal under the comparison.
inline bool SameText(std::string_view a, std::string_view b) { return CompareText(a, b) == 0; }

// The text as the comparison sees it: a text made only of characters the collation gives no
// weight at all (control characters, say) is the empty text, found without widening it. A field
// name of a hundred megabytes of zeros is compared with every known field; reduced once, each
// comparison is immediate.
std::string_view CollatedText(std::string_view text);

// The locale the comparison follows: LC_ALL, LC_COLLATE or LANG, as a POSIX locale name
// ("hr_HR.UTF-8"); an empty name, "C" or "POSIX" is the root collation.
QString CollationLocale();

// Switches the comparison to the locale given (a POSIX or ICU name); empty: back to the
// environment's. For tests and for a program that changes its locale.
void SetCollationLocale(const QString& locale);
