#pragma once
// The editors' pop-up menu: "Sortiraj" and a separator when the dialog sorts, then "Prije",
// "Poslije", a separator, "Obriši", and the insert and append commands, whose captions differ
// from dialog to dialog. A dialog holds it as its `PopupMenu` and opens it from its list's mouse
// handler: it is attached to no control.

#include "platform/ErrorReport.h"

#include <QAction>
#include <QMenu>
#include <initializer_list>
#include <utility>

class TEditorMenu : public QMenu {
public:
    TEditorMenu(QWidget* dialog, const QString& insertCaption, const QString& addCaption, bool sorts = false);

    QAction* Sortiraj = nullptr;  // null when the dialog does not sort
    QAction* Prije;
    QAction* Poslije;
    QAction* Obrisi;
    QAction* Umetni;
    QAction* Dodaj;
};

// Lets each menu command run the dialog's handler for it, entered through the error guard.
template <typename Dialog>
void ConnectCommands(Dialog* dialog, std::initializer_list<std::pair<QAction*, void (Dialog::*)(QObject*)>> commands) {
    for (const auto& [action, handler] : commands) {
        QObject::connect(action, &QAction::triggered, dialog,
                         [dialog, action = action, handler = handler] { Guard([&] { (dialog->*handler)(action); }); });
    }
}
