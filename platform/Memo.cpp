/*
 * Refuses pasted or dropped data that is null or offers no format, both when asked and when
 * inserting, and leaves the rest to QPlainTextEdit.
 */
#include "platform/Memo.h"

#include <QMimeData>

namespace {

bool HoldsNothing(const QMimeData* source) { return !source || source->formats().isEmpty(); }

}  // namespace

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {}

bool TMemo::canInsertFromMimeData(const QMimeData* source) const {
    return !HoldsNothing(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

void TMemo::insertFromMimeData(const QMimeData* source) {
    if (HoldsNothing(source)) return;
    QPlainTextEdit::insertFromMimeData(source);
}
