/*
 * Lays out the dialog's controls at fixed pixel positions and publishes the dialog through a
 * file-level pointer, which the constructor sets and the destructor clears.
 */
#include "authoring/IndexDialog.h"

#include "authoring/EditorMenu.h"
#include "authoring/EditorSupport.h"
#include "platform/ErrorReport.h"

#include <QListWidget>
#include <QPushButton>

namespace {

TindexDialog* instance = nullptr;

// The parent owns the button and deletes it with itself, so callers keep plain pointers.
QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, QPoint at) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(at.x(), at.y(), 75, 25);
    return button;
}

}  // namespace

TindexDialog* indexDialog() { return instance; }

TindexDialog::TindexDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("indexDialog"));
    SetUpDialog(this, QStringLiteral("Index Editor"), 208, 392);

    lstPrograms = new QListWidget(this);
    lstPrograms->setObjectName(QStringLiteral("lstPrograms"));
    lstPrograms->setGeometry(0, 0, 121, 385);

    btnIndex = MakeButton(this, QStringLiteral("btnIndex"), QStringLiteral("Dodaj Index"), {128, 296});
    btnGroup = MakeButton(this, QStringLiteral("btnGroup"), QStringLiteral("Dodaj Grupu"), {128, 328});
    btnClose = MakeButton(this, QStringLiteral("btnClose"), QStringLiteral("Close"), {127, 357});
    connect(btnClose, &QPushButton::clicked, this, [this] { Guard([this] { btnCloseClick(btnClose); }); });

    PopupMenu = new TEditorMenu(this, QStringLiteral("Umetni"), QStringLiteral("Dodaj"));

    // Set last, so indexDialog() returns null until every control exists; a second dialog would
    // take the pointer over.
    instance = this;
}

TindexDialog::~TindexDialog() {
    // The test keeps a later dialog's pointer intact when an earlier one is destroyed after it was
    // replaced.
    if (instance == this) instance = nullptr;
}

void TindexDialog::btnCloseClick(QObject*) { accept(); }
