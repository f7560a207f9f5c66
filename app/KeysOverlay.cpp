/*
 * Paints a panel of keys and their meanings over the whole window and holds the focus while it is
 * shown. One table, Lines(), feeds both the painting and the description for screen readers.
 * Open() notes which widget had the focus, and Dismiss() hides the overlay and gives the focus
 * back, so the two work as a pair.
 */
#include "app/KeysOverlay.h"

#include "app/PanelStyle.h"
#include "platform/Fonts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

namespace {

// The window shows through the backdrop.
const QColor kBackdrop(6, 14, 38, 190);
const QColor kKeyColour = PanelStyle::kAmber;
const QColor kTextColour(Qt::white);

// Sizes in pixels. The panel keeps a margin of 20 on either side, so beside the keys column the
// meanings get 520 - 40 - 200 = 280; a longer text in Lines() does not wrap and would be cut off.
constexpr int kPanelWidth = 520;
constexpr int kLineHeight = 19;
constexpr int kKeysWidth = 200;

}  // namespace

// Built at the first call and kept, so the reference stays valid for callers. A row added here
// reaches the painting, the panel's height and the accessible description with no other change.
const std::vector<std::pair<QString, QString>>& TKeysOverlay::Lines() {
    static const std::vector<std::pair<QString, QString>> lines = {
        {QStringLiteral("Tab, Shift+Tab"), QStringLiteral("Move between groups, tabs, list and buttons")},
        {QStringLiteral("Up, Down, Page Up, Page Down"),
         QStringLiteral("Choose a program, or move through the results")},
        {QStringLiteral("Home, End"), QStringLiteral("The first or the last program or result")},
        {QStringLiteral("Enter"), QStringLiteral("Install the program; in the index, search")},
        {QStringLiteral("Left, Right"), QStringLiteral("The previous or the next category")},
        {QStringLiteral("Ctrl+Tab, Ctrl+Shift+Tab"), QStringLiteral("The next or the previous category, round")},
        {QStringLiteral("Ctrl+1 ... Ctrl+9"), QStringLiteral("Show group 1 to 9")},
        {QStringLiteral("Ctrl+F"), QStringLiteral("Search the index: the keyword box")},
        {QStringLiteral("Ctrl+O"), QStringLiteral("Open another disc or disc image")},
        {QStringLiteral("Mouse wheel"), QStringLiteral("Scroll the list, three rows a notch")},
        {QStringLiteral("Ctrl+S, Ctrl+K, Ctrl+T"), QStringLiteral("Save; check the disc; its title (for authors)")},
        {QStringLiteral("Ctrl+B, Ctrl+G, Ctrl+E"), QStringLiteral("The banner, group and category editors")},
        {QStringLiteral("Ctrl+Q"), QStringLiteral("Close")},
        {QStringLiteral("F1"), QStringLiteral("These keys; Escape or a click closes them")},
    };
    return lines;
}

// The window is the parent, so it owns the overlay and gives it its size in Open().
TKeysOverlay::TKeysOverlay(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("keysOverlay"));
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Keys"));
    // Screen readers read what is painted: each key with what it does.
    QStringList text;
    for (const auto& [keys, meaning] : Lines()) text << keys + QStringLiteral(": ") + meaning;
    setAccessibleDescription(text.join(QLatin1Char('\n')));
    // A child is shown along with its window unless it was hidden explicitly; this keeps the
    // overlay closed until Open().
    hide();
}

// The focused widget must be noted before setFocus() moves the focus here. The size is taken at
// each opening, so the overlay fits the window as it is now.
void TKeysOverlay::Open() {
    previousFocus_ = QApplication::focusWidget();
    setGeometry(parentWidget()->rect());
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
}

// A call while the overlay is hidden does nothing, so it cannot pull the focus back to an old
// widget.
void TKeysOverlay::Dismiss() {
    if (!isVisible()) return;
    hide();
    // Comes after hide(), since hiding a focused widget makes Qt pass the focus on by itself. The
    // QPointer is null if the widget was deleted in the meantime, and then the focus stays where
    // Qt put it.
    if (previousFocus_) previousFocus_->setFocus(Qt::OtherFocusReason);
}

void TKeysOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The 58 is 48 above the first row, where y starts, and 10 below the last. With the 14 rows of
    // Lines() the panel is 58 + 14 * 19 = 324 high.
    const int height = 58 + kLineHeight * static_cast<int>(Lines().size());
    // Centred in the overlay: at a width of 800 the left edge is (800 - 520) / 2 = 140. The local
    // height hides the widget's own height(), hence the this->.
    const QRect panel((width() - kPanelWidth) / 2, (this->height() - height) / 2, kPanelWidth, height);
    PanelStyle::PaintPanel(painter, rect(), kBackdrop, panel);

    painter.setPen(kTextColour);
    painter.setFont(DesignedFont(QStringLiteral("Arial"), 17, true));
    painter.drawText(panel.adjusted(20, 12, -20, 0), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Keys"));
    painter.setPen(QPen(kKeyColour, 2));
    painter.drawLine(panel.left() + 20, panel.top() + 38, panel.left() + 60, panel.top() + 38);

    int y = panel.top() + 48;
    for (const auto& [keys, meaning] : Lines()) {
        painter.setFont(DesignedFont(QStringLiteral("Arial"), 12, true));
        painter.setPen(kKeyColour);
        painter.drawText(QRect(panel.left() + 20, y, kKeysWidth, kLineHeight), Qt::AlignLeft | Qt::AlignVCenter, keys);
        painter.setFont(DesignedFont(QStringLiteral("Arial"), 12));
        painter.setPen(kTextColour);
        // The second column starts 20 + 200 = 220 from the panel's left edge and ends at 500,
        // leaving the margin of 20 on the right.
        painter.drawText(QRect(panel.left() + 20 + kKeysWidth, y, kPanelWidth - 40 - kKeysWidth, kLineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, meaning);
        y += kLineHeight;
    }
}

void TKeysOverlay::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_F1) {
        Dismiss();
        return;
    }
    event->accept();  // the keys do nothing else while they are shown
}

// Accepted so that the press does not travel on to the window beneath. A click on the panel closes
// it just as one on the backdrop does.
void TKeysOverlay::mousePressEvent(QMouseEvent* event) {
    event->accept();
    Dismiss();
}
