/*
 * Converts between catalogue bytes and UTF-16 through one pair of lookup tables, built with ICU on
 * first use and only read afterwards. Decoding gives one unit per byte; encoding looks units up in
 * the inverse table and puts "?" where there is no entry. The search for unstorable characters
 * uses the same table and the same surrogate rule, so it names what encoding would lose.
 */
#include "platform/Codepage.h"

#include <QHash>
#include <QStringList>
#include <array>
#include <unicode/ucnv.h>

namespace {

struct CodePage1250 {
    std::array<char16_t, 256> toUnicode{};
    QHash<char16_t, char> fromUnicode;

    CodePage1250() {
        UErrorCode status = U_ZERO_ERROR;
        UConverter* converter = ucnv_open("windows-1250", &status);
        for (int byte = 0; byte < 256; ++byte) {
            char16_t unit = static_cast<char16_t>(byte);
            // If the converter cannot be opened, each byte keeps its own value as its unit, so
            // both tables are still filled.
            if (U_SUCCESS(status) && converter) {
                const char in = static_cast<char>(byte);
                UChar out[4] = {};
                UErrorCode step = U_ZERO_ERROR;
                ucnv_reset(converter);
                // Undefined bytes must not become a substitute character: they keep their value.
                ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &step);
                const int32_t length = ucnv_toUChars(converter, out, 4, &in, 1, &step);
                if (U_SUCCESS(step) && length == 1) unit = out[0];
            }
            toUnicode[static_cast<size_t>(byte)] = unit;
        }
        if (converter) ucnv_close(converter);
        // Inserting a key again replaces its value, so counting down leaves the lowest byte for a
        // unit that several share: if 0x20 and 0xA0 gave the same unit, 0x20 would go in last and
        // stay.
        for (int byte = 255; byte >= 0; --byte)
            fromUnicode.insert(toUnicode[static_cast<size_t>(byte)], static_cast<char>(byte));
    }
};

const CodePage1250& Table() {
    static const CodePage1250 table;
    return table;
}

}  // namespace

char16_t CatalogueCharacter(unsigned char byte) { return Table().toUnicode[byte]; }

QString FromCatalogue(std::string_view bytes) {
    const CodePage1250& table = Table();
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) *out++ = QChar(table.toUnicode[static_cast<unsigned char>(byte)]);
    return text;
}

QString ShownText(std::string_view bytes, size_t most) {
    if (bytes.size() <= most) return FromCatalogue(bytes);
    // One byte is one character, so the bytes can be cut before decoding: 2000 bytes with a limit
    // of 1024 give 1024 characters and the ellipsis.
    return FromCatalogue(bytes.substr(0, most)) + QChar(0x2026);
}

std::string ToCatalogue(const QString& text) {
    const CodePage1250& table = Table();
    std::string bytes;
    bytes.reserve(static_cast<size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        // A character outside the basic plane is two units but one character: one "?".
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            ++i;
            bytes.push_back('?');
            continue;
        }
        const auto found = table.fromUnicode.constFind(unit);
        // A lone surrogate also reaches this lookup and, having no entry, becomes one "?".
        bytes.push_back(found == table.fromUnicode.constEnd() ? '?' : *found);
    }
    return bytes;
}

QString UnstorableCharacters(const QString& text) {
    const CodePage1250& table = Table();
    QStringList found;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        QString character(text.at(i));
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            character = text.mid(i, 2);
            ++i;
        } else if (table.fromUnicode.contains(unit)) {
            continue;
        }
        if (!found.contains(character)) found << character;
    }
    return found.join(QLatin1Char(' '));
}
