/*
 * Follows an error from the exception that carries it to the place where it is shown. The
 * exceptions supply the text, Guard and the application's event loop catch what a handler throws,
 * and ReportError passes the text to whichever sink SetErrorSink installed last. The sink is
 * shared by the whole program, so a test that replaces it has to put the earlier one back.
 */
#include "common/TestSupport.h"
#include "platform/Application.h"
#include "platform/Exceptions.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QObject>
#include <gtest/gtest.h>
#include <stdexcept>

// The pair holds a plain Exception, so the message has to survive the copy out of the derived
// type. The path with "%1" shows that a file name is not taken for a placeholder when the message
// is put together.
TEST(Exceptions, CarryTheSystemsMessages) {
    const std::pair<Exception, QString> cases[] = {
        {EListError(-1), "List index out of bounds (-1)"},
        {EInvalidGraphic(), "Bitmap image is not valid"},
        {EFOpenError("/disc/0.img"), "Cannot open file /disc/0.img"},
        {EFCreateError("/disc/x%1.tbl"), "Cannot create file /disc/x%1.tbl"},
        {EConvertError::NotAnInteger("12a"), "'12a' is not a valid integer value"},
        {EAbstractError(), "Abstract Error"},
    };
    for (const auto& [exception, message] : cases) {
        EXPECT_EQ(exception.Message(), message);
        EXPECT_EQ(std::string(exception.what()), message.toStdString());
    }
}

// Guard returns true when the call ends normally and false when something was thrown. The three
// throws cover the program's own exception, a standard one and a value that carries no text, which
// is reported as "Unknown error". The empty call adds no message, hence three in the list.
TEST(ErrorReport, GuardReportsWhateverLeavesTheHandler) {
    RecordingErrorSink errors;
    EXPECT_TRUE(Guard([] {}));
    EXPECT_FALSE(Guard([] { throw EInvalidGraphic(); }));
    EXPECT_FALSE(Guard([] { throw std::runtime_error("plain failure"); }));
    EXPECT_FALSE(Guard([] { throw 42; }));
    EXPECT_EQ(errors.Messages, (QStringList{"Bitmap image is not valid", "plain failure", "Unknown error"}));
}

TEST(ErrorReport, DefaultReportIsTheErrorBox) {
    ScopedDialogs dialogs;
    const ErrorSink testSink = SetErrorSink(nullptr);  // no sink: reports are dropped
    ReportError("dropped");
    EXPECT_TRUE(dialogs->Log.empty());
    // The application's own default is the dialog seam's error box.
    SetErrorSink([](const QString& m) { Dialogs().ShowError(m); });
    ReportError("Cannot open file banners.img");
    // The earlier sink goes back before the ASSERT below, which would leave the test at once on
    // failure and skip anything after it.
    SetErrorSink(testSink);
    ASSERT_EQ(dialogs->Log.size(), 1u);
    EXPECT_EQ(dialogs->Log[0].Kind, "error");
    EXPECT_EQ(dialogs->Log[0].Text, "Cannot open file banners.img");
}

namespace {

// A receiver whose own event handler throws, unguarded.
class ThrowingReceiver : public QObject {
public:
    int handled = 0;
    bool event(QEvent* event) override {
        if (event->type() != QEvent::User) return QObject::event(event);
        // The count goes up before the throw, so the failed delivery is counted too and the second
        // event takes the normal path.
        if (++handled == 1) throw Exception(QStringLiteral("from an event handler"));
        return true;
    }
};

}  // namespace

TEST(ErrorReport, ApplicationBackstopReportsAnExceptionFromAnUnguardedHandler) {
    RecordingErrorSink errors;
    ThrowingReceiver receiver;
    // Both events are queued before the loop runs: the first one throws, and the second shows
    // whether delivery carries on. The queue owns the events and deletes them.
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    EXPECT_EQ(receiver.handled, 2) << "the loop went on after the failure";
    EXPECT_EQ(errors.Messages, QStringList{"from an event handler"});
}

// A message box is plain: its text and caption, one OK button, no icon.
TEST(Dialogs, AMessageBoxIsPlainWithOk) {
    const auto box = PlainMessageBox("The file lies outside the release folder.", "Error");
    EXPECT_EQ(box->text(), "The file lies outside the release folder.");
    EXPECT_EQ(box->windowTitle(), "Error");
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
    EXPECT_EQ(box->parentWidget(), nullptr);
}
