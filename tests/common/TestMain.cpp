// The main of every test executable: one Qt application on the offscreen platform. An error
// report or a dialog that a test did not ask for fails that test.

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/ErrorReport.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class UnexpectedDialogs final : public DialogProvider {
public:
    void ShowError(const QString& message) override {
        ADD_FAILURE() << "unexpected error box: " << message.toStdString();
    }
    void ShowMessage(const QString& text, const QString&) override {
        ADD_FAILURE() << "unexpected message box: " << text.toStdString();
    }
    std::optional<QString> InputBox(QWidget*, const QString& caption, const QString&, const QString&) override {
        ADD_FAILURE() << "unexpected input box: " << caption.toStdString();
        return std::nullopt;
    }
    int Ask(QWidget*, const QString&, const QString& text, const QStringList&) override {
        ADD_FAILURE() << "unexpected question: " << text.toStdString();
        return -1;
    }
    std::optional<QString> OpenFolder(QWidget*, const QString& title, const QString&) override {
        ADD_FAILURE() << "unexpected folder dialog: " << title.toStdString();
        return std::nullopt;
    }
    std::optional<QString> OpenDisc(QWidget*, const QString& title, const QString&,
                                    const std::function<bool(const QString&)>&) override {
        ADD_FAILURE() << "unexpected disc dialog: " << title.toStdString();
        return std::nullopt;
    }
    std::optional<QString> OpenFile(QWidget*, const QString& title, const QString&, const QString&) override {
        ADD_FAILURE() << "unexpected file dialog: " << title.toStdString();
        return std::nullopt;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The user's configuration (the recent discs) is never the real one.
    QTemporaryDir configuration;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, configuration.path());
    // Nor is the user's cache folder (images' extracted files, libraries' scans).
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    TApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    SetDialogProvider(std::make_unique<UnexpectedDialogs>());
    SetErrorSink([](const QString& message) { ADD_FAILURE() << "unexpected error report: " << message.toStdString(); });
    return RUN_ALL_TESTS();
}
