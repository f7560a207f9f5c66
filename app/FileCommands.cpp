// The File commands of the main window: Save writes the whole catalogue back to the release
// folder, Title... changes the caption.

#include "app/MainForm.h"
#include "authoring/EditorSupport.h"
#include "platform/Codepage.h"
#include "platform/Dialogs.h"
#include "platform/Variables.h"
#include "storage/SaveCatalogue.h"

#include <QLabel>

void TMainForm::mnuFileSaveClick() {
    // Save writes every file from what memory holds: all of it must be read first.
    NeedWholeCatalogue();
    SaveCatalogue(Variables().ReleaseFolder, catalogue_);
    catalogue_.NoteSaved();
}

void TMainForm::Title1Click() {
    NeedWholeCatalogue();
    const QString current = FromCatalogue(catalogue_.Caption);
    const std::optional<QString> edited = Dialogs().InputBox(this, QStringLiteral("Naslov"), QString(), current);
    if (!edited) return;
    // Refused where it is typed: a character the files cannot hold would be saved as "?".
    ExpectStorable({*edited});
    EditingBegins();
    catalogue_.Caption = ToCatalogue(*edited);
    ShowCaption();
    EditingEnded();
}
