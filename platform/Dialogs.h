#pragma once
// The seam for every dialog the system opens: message and error boxes, the input box and the
// file dialogs. The program uses Qt's dialogs; tests install a provider that records and answers.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QMessageBox;
class QWidget;

class DialogProvider {
public:
    virtual ~DialogProvider() = default;
    // The application's error box for an exception that left a handler.
    virtual void ShowError(const QString& message) = 0;
    // A message box with an OK button and no owner window.
    virtual void ShowMessage(const QString& text, const QString& caption) = 0;
    // A single-line input box; nullopt when cancelled.
    virtual std::optional<QString> InputBox(QWidget* owner, const QString& caption, const QString& prompt,
                                            const QString& value) = 0;
    // A question with the given buttons, the first the default; answers the index of the button
    // chosen, or -1 when the box was closed without one (Escape, the window's close button).
    virtual int Ask(QWidget* owner, const QString& caption, const QString& text, const QStringList& buttons) = 0;
    // A folder dialog; nullopt when cancelled.
    virtual std::optional<QString> OpenFolder(QWidget* owner, const QString& title, const QString& folder) = 0;
    // The dialog that opens a disc: a disc image file, or a folder that `acceptsFolder` takes
    // (one holding a catalogue), chosen as it is rather than entered; nullopt when cancelled.
    virtual std::optional<QString> OpenDisc(QWidget* owner, const QString& title, const QString& folder,
                                            const std::function<bool(const QString&)>& acceptsFolder) = 0;
    // A file open dialog with a filter in Qt's form ("Name (*.ext)"); nullopt when cancelled.
    virtual std::optional<QString> OpenFile(QWidget* owner, const QString& title, const QString& folder,
                                            const QString& filter) = 0;
    // The file open dialog for a picture, with a preview of the chosen file; by default the
    // plain file dialog.
    virtual std::optional<QString> OpenPicture(QWidget* owner, const QString& title, const QString& folder,
                                               const QString& filter) {
        return OpenFile(owner, title, folder, filter);
    }
};

// The current provider.
DialogProvider& Dialogs();

// Installs a provider (nullptr restores Qt's dialogs); returns the previous one.
std::unique_ptr<DialogProvider> SetDialogProvider(std::unique_ptr<DialogProvider> provider);

// The application's title, shown on its boxes.
QString ApplicationTitle();

// The box of a message: its text, its caption and an OK button, with no icon and no owner.
std::unique_ptr<QMessageBox> PlainMessageBox(const QString& text, const QString& caption);
