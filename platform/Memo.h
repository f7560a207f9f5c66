#pragma once
// The multi-line text box. Qt 6.4's text control crashes when it is asked to paste clipboard
// data that offers no format at all, as the window system's clipboard and selection do when
// nothing was copied: such data is ignored here, before the control sees it.

#include <QPlainTextEdit>

class QMimeData;

class TMemo : public QPlainTextEdit {
public:
    explicit TMemo(QWidget* parent = nullptr);

    // Every paste (the keys, the menu, a middle click, a drop) comes through these two.
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};
