#include "platform/Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace {

class QtDialogs final : public DialogProvider {
public:
    void ShowError(const QString& message) override {
        QMessageBox::critical(QApplication::activeWindow(), ApplicationTitle(), message);
    }
    void ShowMessage(const QString& text, const QString& caption) override {
        QMessageBox::information(nullptr, caption, text);
    }
    std::optional<QString> InputBox(QWidget* owner, const QString& caption, const QString& prompt,
                                    const QString& value) override {
        bool ok = false;
        QString text = QInputDialog::getText(owner, caption, prompt, QLineEdit::Normal, value, &ok);
        if (!ok) return std::nullopt;
        return text;
    }
    std::optional<QString> OpenFile(QWidget* owner, const QString& title, const QString& folder,
                                    const QString& filter) override {
        QString file = QFileDialog::getOpenFileName(owner, title, folder, filter);
        if (file.isEmpty()) return std::nullopt;
        return file;
    }
};

std::unique_ptr<DialogProvider>& Current() {
    static std::unique_ptr<DialogProvider> provider = std::make_unique<QtDialogs>();
    return provider;
}

}  // namespace

DialogProvider& Dialogs() { return *Current(); }

std::unique_ptr<DialogProvider> SetDialogProvider(std::unique_ptr<DialogProvider> provider) {
    std::unique_ptr<DialogProvider> previous = std::move(Current());
    Current() = provider ? std::move(provider) : std::make_unique<QtDialogs>();
    return previous;
}

QString ApplicationTitle() { return QStringLiteral("Disc Browser"); }
