#include "platform/FocusMark.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace {

bool keyboardInUse = false;

void SetKeyboardInUse(bool inUse) {
    if (keyboardInUse == inUse) return;
    keyboardInUse = inUse;
    if (QWidget* focused = QApplication::focusWidget()) focused->update();
}

bool ModifierOnly(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr;
}

// Sees every event before its receiver: a key (a shortcut's as well, which arrives only as the
// override request when the shortcut takes it) turns the mark on, a mouse button off.
class TInputWatch : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::ShortcutOverride:
                if (!ModifierOnly(static_cast<QKeyEvent*>(event)->key())) SetKeyboardInUse(true);
                break;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick: SetKeyboardInUse(false); break;
            case QEvent::FocusIn:
                if (static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason) SetKeyboardInUse(false);
                break;
            default: break;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void WatchFocusMarkInput() {
    static QPointer<TInputWatch> watch;
    if (watch || !qApp) return;
    watch = new TInputWatch;
    watch->setParent(qApp);
    qApp->installEventFilter(watch);
}

bool FocusMarkShown() { return keyboardInUse; }
