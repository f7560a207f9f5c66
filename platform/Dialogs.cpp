/*
 * Shows the program's dialogs through one replaceable provider, created as the Qt implementation
 * on first use. Callers reach it through Dialogs(), and SetDialogProvider swaps the object behind
 * that call. Each Qt method runs its dialog modally and returns once it closes, with dismissal
 * reported as nullopt or, for a question, as -1. Opening a disc needs a dialog class of its own,
 * because a plain file dialog would enter a folder instead of returning it.
 */
#include "platform/Dialogs.h"

#include "platform/PicturePreview.h"
#include <QApplication>

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

namespace {

// Qt's file dialog, which also takes a folder the caller accepts: Open on such a folder chooses
// it instead of entering it.
class DiscDialog final : public QFileDialog {
public:
    DiscDialog(QWidget* owner, const QString& title, const QString& folder, std::function<bool(const QString&)> accepts)
        : QFileDialog(owner, title, folder, QStringLiteral("Discs and disc images (*.iso *.ISO);;All files (*)")),
          accepts_(std::move(accepts)) {
        // The folder rule lives in accept() below, which a native dialog would not consult for its
        // own Open button.
        setOption(QFileDialog::DontUseNativeDialog);
        setFileMode(QFileDialog::ExistingFile);
    }
    // Stays empty until a choice is final; OpenDisc treats empty as cancelled.
    QString Chosen;

protected:
    // Runs when Open is pressed. An accepted folder closes the dialog through QDialog::accept,
    // skipping the QFileDialog step that would enter it. Everything else takes the ordinary path.
    void accept() override {
        const QStringList selected = selectedFiles();
        const QString path = selected.value(0);
        if (QFileInfo(path).isDir() && accepts_(path)) {
            Chosen = path;
            QDialog::accept();
            return;
        }
        QFileDialog::accept();
        // QFileDialog::accept can return with the dialog still open, as when it enters a folder,
        // so the path is recorded only once the result says accepted.
        if (result() == QDialog::Accepted) Chosen = selectedFiles().value(0);
    }

private:
    std::function<bool(const QString&)> accepts_;
};

class QtDialogs final : public DialogProvider {
public:
    void ShowError(const QString& message) override {
        QMessageBox::critical(QApplication::activeWindow(), ApplicationTitle(), message);
    }
    void ShowMessage(const QString& text, const QString& caption) override { PlainMessageBox(text, caption)->exec(); }
    std::optional<QString> InputBox(QWidget* owner, const QString& caption, const QString& prompt,
                                    const QString& value) override {
        // The flag separates cancelling from confirming an empty line, which is returned as an
        // empty string.
        bool ok = false;
        QString text = QInputDialog::getText(owner, caption, prompt, QLineEdit::Normal, value, &ok);
        if (!ok) return std::nullopt;
        return text;
    }
    int Ask(QWidget* owner, const QString& caption, const QString& text, const QStringList& buttons) override {
        QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, owner);
        std::vector<QPushButton*> added;
        for (const QString& button : buttons) added.push_back(box.addButton(button, QMessageBox::ActionRole));
        if (!added.empty()) box.setDefaultButton(added.front());
        // Escape answers as the box's close button does: no button chosen.
        QPushButton* none = box.addButton(QMessageBox::Cancel);
        // Hidden, it still serves as the escape button; without one, Escape could do nothing among
        // several action buttons.
        none->hide();
        box.setEscapeButton(none);
        box.exec();
        // Matching by pointer gives the index in the caller's order, wherever the platform's style
        // places the buttons. With two buttons, the second answers 1; the hidden one matches
        // neither.
        for (size_t i = 0; i < added.size(); ++i)
            if (box.clickedButton() == added[i]) return int(i);
        return -1;
    }
    std::optional<QString> OpenFolder(QWidget* owner, const QString& title, const QString& folder) override {
        QString chosen = QFileDialog::getExistingDirectory(owner, title, folder);
        if (chosen.isEmpty()) return std::nullopt;
        return chosen;
    }
    std::optional<QString> OpenDisc(QWidget* owner, const QString& title, const QString& folder,
                                    const std::function<bool(const QString&)>& acceptsFolder) override {
        DiscDialog dialog(owner, title, folder, acceptsFolder);
        if (dialog.exec() != QDialog::Accepted || dialog.Chosen.isEmpty()) return std::nullopt;
        return dialog.Chosen;
    }
    std::optional<QString> OpenFile(QWidget* owner, const QString& title, const QString& folder,
                                    const QString& filter) override {
        QString file = QFileDialog::getOpenFileName(owner, title, folder, filter);
        if (file.isEmpty()) return std::nullopt;
        return file;
    }
    std::optional<QString> OpenPicture(QWidget* owner, const QString& title, const QString& folder,
                                       const QString& filter) override {
        // Qt's own dialog, so that the preview can stand beside its file list.
        QFileDialog dialog(owner, title, folder, filter);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::ExistingFile);
        // The dialog owns the preview as its child and deletes it on leaving this method.
        auto* preview = new TPicturePreview(&dialog);
        // The preview takes a new last column across all rows: in a grid of three columns it lands
        // in column 3. If the layout is not a grid, it is not placed in it.
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
            grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
        QObject::connect(&dialog, &QFileDialog::currentChanged, preview, &TPicturePreview::ShowFile);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        return dialog.selectedFiles().first();
    }
};

// Returns the owning pointer by reference so that SetDialogProvider can replace it.
std::unique_ptr<DialogProvider>& Current() {
    static std::unique_ptr<DialogProvider> provider = std::make_unique<QtDialogs>();
    return provider;
}

}  // namespace

// The reference lasts only as long as the installed provider, so it should not be kept across a
// SetDialogProvider call.
DialogProvider& Dialogs() { return *Current(); }

std::unique_ptr<DialogProvider> SetDialogProvider(std::unique_ptr<DialogProvider> provider) {
    std::unique_ptr<DialogProvider> previous = std::move(Current());
    // The move above left the pointer null; this line always refills it, which lets Dialogs()
    // dereference without a check. The caller now owns the previous provider, and ignoring the
    // result destroys it.
    Current() = provider ? std::move(provider) : std::make_unique<QtDialogs>();
    return previous;
}

std::unique_ptr<QMessageBox> PlainMessageBox(const QString& text, const QString& caption) {
    return std::make_unique<QMessageBox>(QMessageBox::NoIcon, caption, text, QMessageBox::Ok);
}

QString ApplicationTitle() { return QStringLiteral("Disc Browser"); }
