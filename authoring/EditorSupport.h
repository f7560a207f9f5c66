#pragma once
// What the editor dialogs share: catalogue text in and out of their fields, and pictures chosen
// from files.

#include "platform/Bitmap.h"

#include <QString>
#include <QStringList>
#include <string>

class QDialog;

// A catalogue value as a field shows it.
QString FieldText(const std::string& value);

// A field's text as a catalogue value. Line breaks become blanks: a value is one line of its
// table file, and a break inside it would shift every later value.
std::string FieldValue(const QString& text);

// Raises an error that names the characters the catalogue's code page cannot hold, when any of
// the texts holds one; checked before an edit is written, so that nothing turns into "?".
void ExpectStorable(const QStringList& texts);

// The picture of a BMP file. Anything else, or a file that cannot be read, raises
// "Bitmap image is not valid" (a missing file "Cannot open file %s").
TBitmap LoadPictureFile(const QString& fileName);

// The filter of the picture dialogs, in the dialog seam's form.
QString PictureFilter();

// A fixed-size dialog of the designed client size, centred on the screen.
void SetUpDialog(QDialog* dialog, const QString& caption, int width, int height);
