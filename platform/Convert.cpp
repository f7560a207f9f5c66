/*
 * Turns text into 32-bit signed integers with a single strict scan, TryStrToInt. The two other
 * functions differ only in how they report its nullopt: StrToInt throws, StrToIntDef returns the
 * caller's fallback.
 */
#include "platform/Convert.h"

#include "platform/Exceptions.h"

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::int32_t> TryStrToInt(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    if (i < text.size() && text[i] == '$') {
        // Hexadecimal: up to 32 bits, read as the signed value of that bit pattern.
        ++i;
        if (i == text.size()) return std::nullopt;
        std::uint64_t value = 0;
        for (; i < text.size(); ++i) {
            const int digit = HexDigit(text[i]);
            if (digit < 0) return std::nullopt;
            value = value * 16 + static_cast<unsigned>(digit);
            // Checked after each digit, so the value stays under 36 bits and cannot wrap however
            // long the text is; leading zeros cost nothing.
            if (value > 0xFFFFFFFFull) return std::nullopt;
        }
        // "$7FFFFFFF" gives 2147483647, "$80000000" gives -2147483648 and "$FFFFFFFF" gives -1.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Empty text, blanks alone and a bare sign all end here, since at least one digit is required.
    if (i == text.size()) return std::nullopt;
    std::int64_t value = 0;
    // The digits are gathered as a positive magnitude, whose limit is one higher below zero:
    // "-2147483648" converts, "2147483648" does not.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
        if (value > limit) return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

std::int32_t StrToInt(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    // Characters outside Latin-1 are never digits; they must not turn into digits on the way.
    for (const QChar c : text)
        if (c.unicode() > 0xFF) throw EConvertError::NotAnInteger(text);
    const auto value = TryStrToInt(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    if (!value) throw EConvertError::NotAnInteger(text);
    return *value;
}

std::int32_t StrToIntDef(std::string_view text, std::int32_t fallback) { return TryStrToInt(text).value_or(fallback); }
