#include "app/MyTitlebar.h"

#include "app/MainForm.h"
#include "platform/Application.h"
#include "platform/Exceptions.h"
#include "platform/ImageControl.h"
#include "platform/SpeedButton.h"

TMyTitlebar::TMyTitlebar(TMainForm* form, TImageControl* image)
    : TMyComponent(form, image),
      // The button constants are declared, and so initialised, before the two edges.
      MinimizeLeft(image->width() - 3 * ButtonWidth - 2 * ButtonGap),
      CloseLeft(image->width() - ButtonWidth),
      MainForm(form) {
    // The symbols are painted into the strip; screen readers find a button over each.
    AccessibleSpot(QStringLiteral("Minimise"), QRect(MinimizeLeft, MinimizeTop, ButtonWidth, ButtonHeight),
                   [](QObject*) { TApplication::Minimize(); });
    AccessibleSpot(QStringLiteral("Close"), QRect(CloseLeft, CloseTop, ButtonWidth, ButtonHeight),
                   [form](QObject*) { form->Close(); });
}

void TMyTitlebar::AccessibleSpot(const QString& name, const QRect& spot, TSpeedButton::TNotifyEvent press) {
    // Drawn by nothing and let through by the mouse: the strip's own hot spots stay as they are.
    // Beside the banner rather than inside it: a link holds no buttons.
    auto* button = new TSpeedButton(Image->parentWidget());
    button->setObjectName(QStringLiteral("spot") + name);
    button->setAttribute(Qt::WA_TransparentForMouseEvents);
    button->setGeometry(spot.translated(Image->pos()));
    button->setAccessibleName(name);
    button->SetOnClick(std::move(press));
    button->show();
}

int TMyTitlebar::Top() const { return 0; }
void TMyTitlebar::SetTop(int) { throw Exception(QStringLiteral("Can't move titlebar")); }
int TMyTitlebar::Left() const { return 0; }
void TMyTitlebar::SetLeft(int) { throw Exception(QStringLiteral("Can't move titlebar")); }
int TMyTitlebar::Width() const { return Image->width(); }
void TMyTitlebar::SetWidth(int) { throw Exception(QStringLiteral("Can't resize titlebar")); }

// The strip is part of the banner artwork; nothing to draw.
void TMyTitlebar::Paint() {}

bool TMyTitlebar::InMinimizeSpot(int X, int Y) const {
    return MinimizeLeft <= X && X <= MinimizeLeft + ButtonWidth && MinimizeTop <= Y && Y <= MinimizeTop + ButtonHeight;
}

bool TMyTitlebar::InCloseSpot(int X, int Y) const {
    return CloseLeft <= X && X <= CloseLeft + ButtonWidth && CloseTop <= Y && Y <= CloseTop + ButtonHeight;
}

void TMyTitlebar::MouseDown(QObject*, TMouseButton Button, TShiftState, int X, int Y) {
    if (Button != TMouseButton::mbLeft) return;
    PressX = X;
    PressY = Y;
}

void TMyTitlebar::MouseUp(QObject*, TMouseButton Button, TShiftState, int X, int Y) {
    if (Button != TMouseButton::mbLeft) return;
    if (InMinimizeSpot(X, Y)) TApplication::Minimize();
    if (InCloseSpot(X, Y)) MainForm->Close();
    PressX = 0;
    PressY = 0;
}

void TMyTitlebar::MouseMove(QObject*, TShiftState Shift, int X, int Y) {
    Image->SetShowHint(false);
    if (InMinimizeSpot(X, Y)) {
        Image->SetHint(QStringLiteral("Minimize"));
        Image->SetShowHint(true);
    }
    if (InCloseSpot(X, Y)) {
        Image->SetHint(QStringLiteral("Close"));
        Image->SetShowHint(true);
    }
    DragStep(Shift, X, Y);
}

void TMyTitlebar::MouseOutside(QObject*, TShiftState Shift, int X, int Y) { DragStep(Shift, X, Y); }

void TMyTitlebar::DragStep(TShiftState Shift, int X, int Y) {
    if (!(Shift & ssLeft) || PressX <= 0 || PressY <= 0) return;
    // Where the window system places windows itself, it takes over the whole drag.
    if (MainForm->StartSystemMove()) return;
    MainForm->SetTop(MainForm->Top() + Y - PressY);
    MainForm->SetLeft(MainForm->Left() + X - PressX);
}
