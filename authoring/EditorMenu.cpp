/*
 * Builds the menu in its fixed order. Without sorts, Sortiraj stays null, so a dialog may connect
 * that command only if it asked for sorting.
 */
#include "authoring/EditorMenu.h"

TEditorMenu::TEditorMenu(QWidget* dialog, const QString& insertCaption, const QString& addCaption, bool sorts)
    : QMenu(dialog) {
    setObjectName(QStringLiteral("PopupMenu"));
    if (sorts) {
        Sortiraj = addAction(QStringLiteral("Sortiraj"));
        addSeparator();
    }
    Prije = addAction(QStringLiteral("Prije"));
    Poslije = addAction(QStringLiteral("Poslije"));
    addSeparator();
    Obrisi = addAction(QStringLiteral("Obriši"));
    Umetni = addAction(insertCaption);
    Dodaj = addAction(addCaption);
}
