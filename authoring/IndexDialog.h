#pragma once
// The index editor: a dialog with a list that stays empty, two buttons that do nothing yet and
// "Close". It is created hidden at start-up with the other dialogs.

#include <QDialog>

class QListWidget;
class QPushButton;
class TEditorMenu;

class TindexDialog : public QDialog {
    Q_OBJECT
public:
    explicit TindexDialog(QWidget* parent = nullptr);
    ~TindexDialog() override;

    QListWidget* lstPrograms;
    QPushButton* btnIndex;
    QPushButton* btnGroup;
    QPushButton* btnClose;
    // Attached to nothing: no control opens it.
    TEditorMenu* PopupMenu;

    // Ends the dialog with the OK result.
    void btnCloseClick(QObject* Sender);
};

// The one index editor, created hidden at start-up; null before and after.
TindexDialog* indexDialog();
