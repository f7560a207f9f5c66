#pragma once
// Catalogue text is bytes in code page 1250 from end to end; it is decoded only where it meets a
// person or the collation, and encoded back when an edit is written into the catalogue.

#include <QString>
#include <string>
#include <string_view>

// The bytes as the text they stand for.
QString FromCatalogue(std::string_view bytes);

// The bytes as text for a line of the window: at most `most` characters, a longer value cut there
// and marked with an ellipsis. A value of gigabytes is never decoded whole to be drawn.
QString ShownText(std::string_view bytes, size_t most = 1024);

// The text as catalogue bytes; a character the code page cannot hold becomes "?".
std::string ToCatalogue(const QString& text);

// The characters of the text that the code page cannot hold, each once, in the order they first
// appear, separated by blanks; empty when every character can be stored.
QString UnstorableCharacters(const QString& text);

// The UTF-16 unit a single byte stands for (bytes the code page leaves undefined map to
// themselves, so that no byte is lost on the way through a widget).
char16_t CatalogueCharacter(unsigned char byte);
