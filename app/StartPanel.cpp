/*
 * Offers ways to open something when the folder shown has no catalogue. The constructor makes
 * three fixed buttons and calls Refresh, which builds a row and a remove button for each recent
 * disc. Clicks go out through the On... callbacks, which the owner may leave unset; removing a
 * disc is handled here, by forgetting it and queueing another Refresh. The headings are painted by
 * the panel while the buttons and rows are child widgets, and both are placed from kPanel, so a
 * change to one layout has to be matched in the other.
 */
#include "app/StartPanel.h"

#include "app/PanelStyle.h"
#include "platform/ErrorReport.h"
#include "platform/Fonts.h"
#include "storage/RecentDiscs.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace {

// The window's palette, as the keys overlay has it; the backdrop is opaque, with nothing beneath.
const QColor kBackdrop(6, 14, 38);
// The header's colours are constants of this source file too, initialised above this line, so
// copying them at start-up is well ordered.
const QColor kAmber = PanelStyle::kAmber;
const QColor kPathColour = PanelStyle::kPale;
const QColor kGreyed(105, 115, 135);

const QString kButtonStyle = QStringLiteral(
    "QPushButton { color: white; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3a5aa8, "
    "stop:1 #1c2e5c); border: 1px solid #6eaae6; border-radius: 4px; padding: 4px 12px; }"
    "QPushButton:hover { border-color: #ffb83c; }"
    "QPushButton:focus { border: 2px solid #ffb83c; }"
    "QPushButton:pressed { background: #142246; }");
const QString kRemoveStyle = QStringLiteral(
    "QToolButton { color: #96bee9; background: transparent; border: none; }"
    "QToolButton:hover, QToolButton:focus { color: #ffb83c; }");

}  // namespace

// A row whose disc is gone stays enabled, so that it can still take the focus and show its tool
// tip; the click handler in Refresh is what ignores it.
TRecentDiscRow::TRecentDiscRow(const QString& caption, const QString& path, bool present, QWidget* parent)
    : QAbstractButton(parent), Path(path), Present(present), caption_(caption) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(present ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Both values go into one arg call, which replaces the markers in a single pass: a "%2" within
    // a caption stays as it is.
    setAccessibleName(present ? QStringLiteral("%1, %2").arg(caption, path)
                              : QStringLiteral("%1, %2, no longer there").arg(caption, path));
    setToolTip(present ? path : QStringLiteral("%1 is no longer there").arg(path));
}

void TRecentDiscRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (hasFocus() || underMouse()) painter.fillRect(rect(), QColor(255, 255, 255, 28));
    if (hasFocus()) {
        painter.setPen(kAmber);
        // A one-wide outline is drawn one unit past the rectangle's size, hence the -1 to keep it
        // inside the row.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    QFont bold = DesignedFont(QStringLiteral("Arial"), 12, true);
    painter.setFont(bold);
    painter.setPen(Present ? QColor(Qt::white) : kGreyed);
    const QRect text = rect().adjusted(6, 0, -6, 0);
    // The caption gets at most half the width, so the path always has room. A row is 560 - 56 =
    // 504 wide and its text 492: the caption takes up to 246, the gap 14, and at least 232 are
    // left for the path.
    const QString caption = QFontMetrics(bold).elidedText(caption_, Qt::ElideRight, text.width() / 2);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, caption);
    const int pathLeft = QFontMetrics(bold).horizontalAdvance(caption) + 14;
    const QFont plain = DesignedFont(QStringLiteral("Arial"), 11);
    painter.setFont(plain);
    painter.setPen(Present ? kPathColour : kGreyed);
    const QRect pathRect = text.adjusted(pathLeft, 0, 0, 0);
    painter.drawText(pathRect, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(plain).elidedText(Path, Qt::ElideMiddle, pathRect.width()));
}

void TRecentDiscRow::keyPressEvent(QKeyEvent* event) {
    // click() emits the same signal as the mouse does. Other keys, Space among them, are left to
    // the base class.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

TStartPanel::TStartPanel(QWidget* window, const QString& folder) : QWidget(window), folder_(folder) {
    setObjectName(QStringLiteral("startPanel"));
    setAccessibleName(QStringLiteral("No catalogue in this folder"));
    setAutoFillBackground(false);
    btnOpen = new QPushButton(QStringLiteral("Open a disc or disc image...  Ctrl+O"), this);
    btnOpen->setObjectName(QStringLiteral("btnOpenDisc"));
    btnNewCatalogue = new QPushButton(QStringLiteral("New catalogue here"), this);
    btnNewCatalogue->setObjectName(QStringLiteral("btnNewCatalogue"));
    btnSeries = new QPushButton(QStringLiteral("Series..."), this);
    btnSeries->setObjectName(QStringLiteral("btnSeries"));
    btnSeries->setAccessibleDescription(QStringLiteral("Opens a folder that holds the discs of a series"));
    for (QPushButton* button : {btnOpen, btnSeries, btnNewCatalogue}) {
        button->setStyleSheet(kButtonStyle);
        button->setFont(DesignedFont(QStringLiteral("Arial"), 12, true));
        button->setCursor(Qt::PointingHandCursor);
        // Outside a dialog this is off by default, and Enter would then not press the focused
        // button.
        button->setAutoDefault(true);
    }
    // With the panel's left at 40, the buttons span 60 to 332, 340 to 420 and 428 to 580: gaps of
    // 8, and a margin of 20 at both ends.
    btnOpen->setGeometry(kPanel.left() + 20, kPanel.top() + 70, 272, 30);
    btnSeries->setGeometry(kPanel.left() + 300, kPanel.top() + 70, 80, 30);
    btnNewCatalogue->setGeometry(kPanel.left() + 388, kPanel.top() + 70, 152, 30);
    // The callback is looked up at the click, so the owner can set it after construction.
    connect(btnOpen, &QPushButton::clicked, this, [this] {
        Guard([this] {
            if (OnOpen) OnOpen();
        });
    });
    // The keys go through the buttons in the order they stand.
    setTabOrder(btnOpen, btnSeries);
    setTabOrder(btnSeries, btnNewCatalogue);
    connect(btnSeries, &QPushButton::clicked, this, [this] {
        Guard([this] {
            if (OnOpenSeries) OnOpenSeries();
        });
    });
    connect(btnNewCatalogue, &QPushButton::clicked, this, [this] {
        Guard([this] {
            if (OnNewCatalogue) OnNewCatalogue();
        });
    });
    Refresh();
}

// Deletes the old rows at once, so it must not run inside a click of one of them. It also needs
// btnNewCatalogue to exist, as the tab order of the rows starts from it.
void TStartPanel::Refresh() {
    for (QWidget* row : RecentRows) delete row;
    for (QWidget* button : RemoveButtons) delete button;
    RecentRows.clear();
    RemoveButtons.clear();
    // The first row starts at 8 + 132 = 140 and the next at 161. Ten rows would end at 350, just
    // above the closing line of text at 355.
    int top = kPanel.top() + kRecentTop;
    QWidget* previous = btnNewCatalogue;
    for (const TRecentDisc& disc : RecentDiscs()) {
        const QString caption = disc.ShownName();
        // Whether the disc exists is looked up here and kept in the row; a disc that comes back
        // shows as present after the next Refresh.
        auto* row = new TRecentDiscRow(caption, disc.Path, QFileInfo::exists(disc.Path), this);
        row->setGeometry(kPanel.left() + 16, top, kPanel.width() - 56, kRowHeight);
        connect(row, &QAbstractButton::clicked, this, [this, row] {
            if (!row->Present) return;
            Guard([&] {
                if (OnOpenRecent) OnOpenRecent(row->Path);
            });
        });
        auto* remove = new QToolButton(this);
        remove->setText(QStringLiteral("\u00D7"));
        remove->setStyleSheet(kRemoveStyle);
        remove->setFocusPolicy(Qt::StrongFocus);
        remove->setAccessibleName(QStringLiteral("Remove %1 from the list").arg(caption));
        remove->setToolTip(QStringLiteral("Remove from the list"));
        remove->setGeometry(kPanel.right() - 36, top, 20, kRowHeight);
        // The path is captured by value, since disc does not outlast the loop.
        connect(remove, &QToolButton::clicked, this, [this, path = disc.Path] {
            ForgetDisc(path);
            // Rebuilt once the click is over: the button is among those rebuilt.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    Refresh();
                    // The button that was pressed is gone by now, so the focus is given a definite
                    // place.
                    TakeFocus();
                },
                Qt::QueuedConnection);
        });
        setTabOrder(previous, row);
        setTabOrder(row, remove);
        previous = remove;
        // Children added to a panel already on screen stay hidden until shown.
        row->show();
        remove->show();
        RecentRows.push_back(row);
        RemoveButtons.push_back(remove);
        top += kRowHeight;
    }
    // The panel's own painting depends on whether RecentRows is empty, so it is redrawn too.
    update();
}

void TStartPanel::TakeFocus() { btnOpen->setFocus(Qt::OtherFocusReason); }

void TStartPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PanelStyle::PaintPanel(painter, rect(), kBackdrop, kPanel);

    const QRect inner = kPanel.adjusted(20, 0, -20, 0);
    painter.setPen(Qt::white);
    painter.setFont(DesignedFont(QStringLiteral("Arial"), 17, true));
    painter.drawText(QRect(inner.left(), kPanel.top() + 12, inner.width(), 24), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("No catalogue in this folder"));
    const QFont small = DesignedFont(QStringLiteral("Arial"), 11);
    painter.setFont(small);
    painter.setPen(kPathColour);
    painter.drawText(QRect(inner.left(), kPanel.top() + 38, inner.width(), 16), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(small).elidedText(folder_, Qt::ElideMiddle, inner.width()));
    painter.setPen(QPen(kAmber, 2));
    painter.drawLine(inner.left(), kPanel.top() + 60, inner.left() + 40, kPanel.top() + 60);

    painter.setPen(Qt::white);
    painter.setFont(DesignedFont(QStringLiteral("Arial"), 12, true));
    painter.drawText(QRect(inner.left(), kPanel.top() + 110, inner.width(), 18), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Recent discs"));
    // Takes the place of the first row, which is free when there are none.
    if (RecentRows.empty()) {
        painter.setFont(small);
        painter.setPen(kGreyed);
        painter.drawText(QRect(inner.left(), kPanel.top() + kRecentTop, inner.width(), kRowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("None yet: the discs you open are listed here."));
    }
    painter.setFont(small);
    painter.setPen(kPathColour);
    painter.drawText(QRect(inner.left(), kPanel.bottom() - 26, inner.width(), 18), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("A folder or a disc image can also be dropped on this window."));
}
