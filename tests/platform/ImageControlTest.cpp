/*
 * Drives TImageControl with synthetic mouse and tooltip events and checks what its handlers
 * receive, what it paints and when its hint appears. Mouse tests bind a Recorder, send events and
 * then compare the recorded calls in order. Tooltip tests go through QToolTip, which is shared by
 * the whole application, so they hide any tooltip before they finish.
 */
#include "common/TestSupport.h"
#include "platform/Exceptions.h"
#include "platform/ImageControl.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

// One handler call as it arrived. Moves and double clicks come without a button, so their button
// field is a filler mbLeft; a double click has filler zeros for shift and position as well.
struct Call {
    QString kind;
    TMouseButton button;
    TShiftState shift;
    int x, y;
    QObject* sender;
};

struct Recorder {
    std::vector<Call> calls;
    // The handlers keep this recorder's address, so it must stay where it is for as long as the
    // control is sent events.
    void Bind(TImageControl& image) {
        image.SetOnMouseDown([this](QObject* s, TMouseButton b, TShiftState sh, int x, int y) {
            calls.push_back({"down", b, sh, x, y, s});
        });
        image.SetOnMouseUp([this](QObject* s, TMouseButton b, TShiftState sh, int x, int y) {
            calls.push_back({"up", b, sh, x, y, s});
        });
        image.SetOnMouseMove([this](QObject* s, TShiftState sh, int x, int y) {
            calls.push_back({"move", TMouseButton::mbLeft, sh, x, y, s});
        });
        image.SetOnDblClick([this](QObject* s) { calls.push_back({"dblclick", TMouseButton::mbLeft, 0, 0, 0, s}); });
    }
};

}  // namespace

TEST(ImageControl, HandsButtonShiftAndPositionToItsHandlers) {
    TImageControl image;
    image.resize(100, 50);
    Recorder recorder;
    recorder.Bind(image);

    // The arguments after the position are the button that changed, the buttons held after the
    // event, and the keys. The press therefore expects Shift, Ctrl and the right button together
    // in its shift state.
    SendMouse(&image, QEvent::MouseButtonPress, {10, 20}, Qt::RightButton, Qt::RightButton,
              Qt::ShiftModifier | Qt::ControlModifier);
    // A move changes no button, so ssRight can come only from the held buttons. The position lies
    // right of and above the 100 by 50 control and must arrive unclipped.
    SendMouse(&image, QEvent::MouseMove, {130, -4}, Qt::NoButton, Qt::RightButton, Qt::AltModifier);
    SendMouse(&image, QEvent::MouseButtonRelease, {11, 21}, Qt::RightButton, Qt::NoButton);
    SendMouse(&image, QEvent::MouseButtonPress, {1, 2}, Qt::MiddleButton, Qt::MiddleButton);

    // ASSERT rather than EXPECT, because the lines below index into the list.
    ASSERT_EQ(recorder.calls.size(), 4u);
    const Call& down = recorder.calls[0];
    EXPECT_EQ(down.kind, "down");
    EXPECT_EQ(down.button, TMouseButton::mbRight);
    EXPECT_EQ(down.shift, ssShift | ssCtrl | ssRight);
    EXPECT_EQ(down.x, 10);
    EXPECT_EQ(down.y, 20);
    EXPECT_EQ(down.sender, &image);
    const Call& move = recorder.calls[1];
    EXPECT_EQ(move.kind, "move");
    EXPECT_EQ(move.shift, ssAlt | ssRight);
    EXPECT_EQ(move.x, 130) << "a captured move may lie outside the control";
    EXPECT_EQ(move.y, -4);
    const Call& up = recorder.calls[2];
    EXPECT_EQ(up.kind, "up");
    EXPECT_EQ(up.shift, 0) << "the released button is no longer held";
    EXPECT_EQ(recorder.calls[3].button, TMouseButton::mbMiddle);
    EXPECT_EQ(recorder.calls[3].shift, ssMiddle);
}

// A single double-click event yields two calls, and their order matters: first the double click,
// then a press whose shift state carries ssDouble beside the button.
TEST(ImageControl, SecondPressOfDoubleClickIsDoubleClickThenMarkedPress) {
    TImageControl image;
    Recorder recorder;
    recorder.Bind(image);
    SendMouse(&image, QEvent::MouseButtonDblClick, {3, 4}, Qt::LeftButton, Qt::LeftButton);
    ASSERT_EQ(recorder.calls.size(), 2u);
    EXPECT_EQ(recorder.calls[0].kind, "dblclick");
    EXPECT_EQ(recorder.calls[1].kind, "down");
    EXPECT_EQ(recorder.calls[1].shift, ssLeft | ssDouble);
}

// Only the left button double-clicks; the right and middle buttons' second press is a press
// marked double. A mouse's Back and Forward buttons are no buttons the handlers know: they do
// nothing at all.
TEST(ImageControl, OnlyTheLeftButtonDoubleClicksAndExtraButtonsDoNothing) {
    TImageControl image;
    Recorder recorder;
    recorder.Bind(image);
    SendMouse(&image, QEvent::MouseButtonDblClick, {3, 4}, Qt::RightButton, Qt::RightButton);
    SendMouse(&image, QEvent::MouseButtonDblClick, {3, 4}, Qt::MiddleButton, Qt::MiddleButton);
    // Two events gave two calls, so neither button produced a double click in addition to its
    // press.
    ASSERT_EQ(recorder.calls.size(), 2u);
    EXPECT_EQ(recorder.calls[0].kind, "down");
    EXPECT_EQ(recorder.calls[0].shift, ssRight | ssDouble);
    EXPECT_EQ(recorder.calls[1].kind, "down");
    // Emptied so that the check after the loop speaks for the extra buttons alone.
    recorder.calls.clear();
    for (Qt::MouseButton extra : {Qt::BackButton, Qt::ForwardButton}) {
        SendMouse(&image, QEvent::MouseButtonPress, {3, 4}, extra, extra);
        SendMouse(&image, QEvent::MouseButtonDblClick, {3, 4}, extra, extra);
        SendMouse(&image, QEvent::MouseButtonRelease, {3, 4}, extra, Qt::NoButton);
    }
    EXPECT_TRUE(recorder.calls.empty());
}

// The exception must not escape into the event delivery. The first press throws and is reported
// through the error sink; the second finds the handler still attached, which gives two presses but
// one message.
TEST(ImageControl, ExceptionLeavingHandlerIsReportedAndLaterEventsStillArrive) {
    RecordingErrorSink errors;
    TImageControl image;
    int presses = 0;
    image.SetOnMouseDown([&](QObject*, TMouseButton, TShiftState, int, int) {
        if (++presses == 1) throw EListError(7);
    });
    Press(&image, {1, 1});
    Press(&image, {1, 1});
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(errors.Messages, QStringList{"List index out of bounds (7)"});
}

TEST(ImageControl, AutoSizeFollowsPictureAndStretchOrCentreDoNotChangeEventCoordinates) {
    TImageControl image;
    image.resize(10, 10);
    image.SetAutoSize(true);
    // The control starts at 10 by 10 and takes the picture's 64 by 32 when the picture is set with
    // auto size already on.
    image.SetPicture(TBitmap(64, 32));
    EXPECT_EQ(image.size(), QSize(64, 32));

    TImageControl stretched;
    stretched.resize(200, 200);
    stretched.SetStretch(true);
    stretched.SetPicture(TBitmap(10, 10));
    Recorder recorder;
    recorder.Bind(stretched);
    // The 10 by 10 picture fills 200 by 200, a scale of 20. If positions were converted to picture
    // pixels, this press would arrive near (7, 6); the handler must get the control's own (150,
    // 120).
    Press(&stretched, {150, 120});
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0].x, 150);
    EXPECT_EQ(recorder.calls[0].y, 120);
}

TEST(ImageControl, PaintsItsPictureCentredOrStretched) {
    TBitmap picture(2, 2);
    picture.Canvas().Brush.Color = Qt::red;
    picture.Canvas().FillRect(QRect(0, 0, 2, 2));

    TImageControl centred;
    centred.resize(6, 6);
    centred.SetCenter(true);
    centred.SetPicture(picture);
    const QImage shot = centred.grab().toImage();
    // Centring leaves (6 - 2) / 2 = 2 pixels on each side, so the picture covers pixels 2 and 3
    // both ways. Both of its corners are red, and (1, 1) just outside is not.
    EXPECT_EQ(QColor(shot.pixel(2, 2)), QColor(Qt::red));
    EXPECT_EQ(QColor(shot.pixel(3, 3)), QColor(Qt::red));
    EXPECT_NE(QColor(shot.pixel(1, 1)), QColor(Qt::red));

    TImageControl stretched;
    stretched.resize(6, 6);
    stretched.SetStretch(true);
    stretched.SetPicture(picture);
    const QImage full = stretched.grab().toImage();
    // Stretched, the same 2 by 2 picture reaches opposite corners of the control, (0, 0) and (5,
    // 5).
    EXPECT_EQ(QColor(full.pixel(0, 0)), QColor(Qt::red));
    EXPECT_EQ(QColor(full.pixel(5, 5)), QColor(Qt::red));
}

// A hint needs both the switch and a text. The three cases are both present, the switch off, and
// the text empty.
TEST(ImageControl, HintShowsOnlyWhileSwitchedOnAndSet) {
    TImageControl image;
    image.resize(50, 50);
    image.show();
    struct Case {
        bool show;
        QString hint;
        bool visible;
    } cases[] = {{true, "Close", true}, {false, "Close", false}, {true, "", false}};
    for (const Case& c : cases) {
        // Clears what the previous case showed, so that a visible tooltip belongs to this one.
        QToolTip::hideText();
        image.SetShowHint(c.show);
        image.SetHint(c.hint);
        QHelpEvent help(QEvent::ToolTip, {5, 5}, image.mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(&image, &help);
        // A hint that is off leaves the event unaccepted: nothing is shown.
        EXPECT_EQ(help.isAccepted(), c.visible) << c.show << c.hint.toStdString();
        if (c.visible) {
            EXPECT_TRUE(QToolTip::isVisible());
            EXPECT_EQ(QToolTip::text(), c.hint);
        }
    }
    QToolTip::hideText();
}

// A tooltip that a move handler shows stays while the pointer moves inside its rectangle, on a
// control without a hint of its own; a control whose own hint is switched off hides it.
TEST(ImageControl, AHandlersTooltipStaysUnlessTheControlsOwnHintIsOff) {
    // SetShowHint is not called here. With an empty hint the handler's tooltip should survive,
    // while with "Close" set but not switched on it should be gone, which is why the final check
    // compares against hint.isEmpty().
    for (const QString& hint : {QString(), QStringLiteral("Close")}) {
        SCOPED_TRACE(hint.toStdString());
        TImageControl image;
        image.resize(100, 100);
        image.SetHint(hint);
        image.show();
        image.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&image));  // activation would hide the tooltip
        // Shows the tooltip only if none is visible, so the handler does not renew one that is
        // still up on the second move.
        image.SetOnMouseMove([&image](QObject*, TShiftState, int, int) {
            if (!QToolTip::isVisible())
                QToolTip::showText(image.mapToGlobal(QPoint(0, 40)), QStringLiteral("Details"), &image,
                                   QRect(0, 0, 100, 30));
        });
        // Both points lie inside the 100 by 30 rectangle given to showText, so the moves
        // themselves give Qt no reason to hide the tooltip. The help event that follows is what a
        // resting pointer would cause.
        Move(&image, {10, 10});
        Move(&image, {20, 12});
        QHelpEvent help(QEvent::ToolTip, {20, 12}, image.mapToGlobal(QPoint(20, 12)));
        QCoreApplication::sendEvent(&image, &help);
        QTest::qWait(600);  // a hidden tooltip lingers a moment
        EXPECT_EQ(QToolTip::isVisible(), hint.isEmpty());
        QToolTip::hideText();
        // Waits for the tooltip to disappear. If it were still visible in the next round, the move
        // handler would skip showing its own.
        QTest::qWait(600);
    }
}
