#pragma once
// The strict text-to-integer conversion of catalogue fields and editor inputs: leading blanks,
// then an optional sign and decimal digits or "$" and hexadecimal digits, nothing after, in the
// 32-bit signed range.

#include <QString>
#include <cstdint>
#include <optional>
#include <string_view>

std::optional<std::int32_t> TryStrToInt(std::string_view text);

// Raises EConvertError ("'%s' is not a valid integer value") for text that does not convert.
std::int32_t StrToInt(const QString& text);

// The value, or the default for text that does not convert.
std::int32_t StrToIntDef(std::string_view text, std::int32_t fallback);
