// The banner editor over a live banner presenter: its layout, its list and fields, its pop-up
// commands, the duration's conversion, the picture choice, closing, and the rotation's ticks
// that move the shared cursor while the dialog is open.

#include "authoring/BannerDialog.h"
#include "authoring/EditorMenu.h"
#include "authoring/EditorSupport.h"
#include "common/CatalogueFolder.h"
#include "common/TestSupport.h"
#include "model/Catalogue.h"
#include "platform/Exceptions.h"
#include "platform/ImageControl.h"
#include "platform/Timer.h"
#include "views/BannerPresenter.h"

#include <QAction>
#include <QBuffer>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// What a test gives one banner. Open copies the fields over and fills a 468 by 60 bitmap with the
// colour, so a single pixel tells which banner is drawn.
struct BannerRow {
    std::string hint, action;
    int duration;
    QColor color;
};

// No two banners share a value in any field, so a field left over from another banner shows up in
// the comparison.
const std::vector<BannerRow> kABC = {
    {"A", "http://a", 5000, Qt::red},
    {"B", "http://b", 6000, Qt::green},
    {"C", "http://c", 7000, Qt::blue},
};

}  // namespace

// The presenter draws the banner under the cursor on the image, and the dialog edits the same
// banners through its Presenter pointer. The tests type into the real controls or trigger the real
// actions, then compare three states that may differ: the stored banners, the list's rows and the
// fields. Rotation is driven by calling TimerTick directly, so no test waits for the timer.
class BannerEditor : public ::testing::Test {
protected:
    BannerEditor() {
        window.resize(640, 480);
        image = new TImageControl(&window);
        image->setGeometry(0, 0, 640, 90);
        // The white ground differs from the red, green and blue of the test banners, so a banner
        // that was not drawn cannot pass for one that was.
        image->SetPicture(CatalogueFolder::Solid(640, 90, Qt::white));
        presenter = std::make_unique<TBannerPresenter>(&window, image, &timer, catalogue.Banners);
        dialog.Presenter = presenter.get();
    }

    // The banners, with the cursor on the given one, and the dialog refreshed as its opener does.
    void Open(const std::vector<BannerRow>& specs, int current = 0) {
        // Banners are appended to those already there; a test that opens twice must clear the list
        // in between.
        for (const BannerRow& s : specs) {
            TBanner* b = Banners().AddNew();
            b->Hint = s.hint;
            b->Action = s.action;
            b->Duration = s.duration;
            b->SetPicture(std::make_unique<TBitmap>(CatalogueFolder::Solid(468, 60, s.color)));
        }
        // The cursor goes first, because RefreshList selects the row under it and fills the fields
        // from that banner.
        Banners().SetCurrentIndex(current);
        dialog.RefreshList();
    }

    TBanners& Banners() { return presenter->Banners; }

    // The texts the list widget shows. They run ahead of Hints between typing and the next
    // write-back.
    QStringList Rows() {
        QStringList rows;
        for (int i = 0; i < dialog.lstBanners->count(); ++i) rows << dialog.lstBanners->item(i)->text();
        return rows;
    }
    // The hints as stored in the banners. They are decoded as UTF-8, which serves for plain ASCII
    // hints; the code page test compares the raw bytes instead.
    QStringList Hints() {
        QStringList hints;
        for (int i = 0; i < Banners().Count(); ++i) hints << QString::fromStdString(Banners().Items(i)->Hint);
        return hints;
    }
    // What the user does: picks a row in the list, which reports the change.
    void Choose(int row) { dialog.lstBanners->setCurrentRow(row); }
    // Blocking the list's signals keeps the dialog from reacting, so the cursor and the fields
    // stay on the earlier banner while the list has no row.
    void SelectNoRow() {
        const QSignalBlocker quiet(dialog.lstBanners);
        dialog.lstBanners->setCurrentRow(-1);
    }
    QColor BannerPixel() { return image->Picture().Canvas().Pixel(300, 50); }
    // True when all five are enabled, false when all five are disabled. A mixture fails the test,
    // where a plain negation of the first check would let it pass as disabled.
    bool FieldsEnabled() {
        const bool all = dialog.edHint->isEnabled() && dialog.edAkcija->isEnabled() && dialog.edTrajanje->isEnabled() &&
                         dialog.imgSlika->isEnabled() && dialog.btnOdaberiSliku->isEnabled();
        const bool none = !dialog.edHint->isEnabled() && !dialog.edAkcija->isEnabled() &&
                          !dialog.edTrajanje->isEnabled() && !dialog.imgSlika->isEnabled() &&
                          !dialog.btnOdaberiSliku->isEnabled();
        EXPECT_TRUE(all || none) << "the five fields are enabled together";
        return all;
    }
    void ExpectFields(const QString& hint, const QString& action, const QString& duration) {
        EXPECT_EQ(dialog.edHint->text(), hint);
        EXPECT_EQ(dialog.edAkcija->text(), action);
        EXPECT_EQ(dialog.edTrajanje->text(), duration);
    }

    // The order of these members matters: they are destroyed from the bottom up, so the dialog
    // goes while the presenter it points to still exists, and the presenter goes before the timer,
    // the window and the catalogue it was built on.
    TCatalogue catalogue;
    QWidget window;
    // Created with the window as its Qt parent, which deletes it.
    TImageControl* image;
    TTimer timer;
    std::unique_ptr<TBannerPresenter> presenter;
    TbannerDialog dialog;
};

TEST_F(BannerEditor, EveryControlAtItsDesignedPlace) {
    EXPECT_EQ(bannerDialog(), &dialog);
    EXPECT_EQ(dialog.windowTitle(), "Banner Editor");
    EXPECT_EQ(dialog.size(), QSize(541, 241));
    // Equal minimum and maximum sizes mean that the user cannot resize the dialog.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_EQ(dialog.font().pixelSize(), 11);
    struct Placed {
        QWidget* control;
        QString name;
        QRect geometry;
    };
    const Placed placed[] = {
        {dialog.lstBanners, "lstBanners", {0, 0, 169, 233}},
        {dialog.edHint, "edHint", {224, 8, 313, 21}},
        {dialog.edAkcija, "edAkcija", {224, 48, 313, 21}},
        {dialog.edTrajanje, "edTrajanje", {224, 88, 57, 21}},
        {dialog.imgSlika, "imgSlika", {208, 128, 320, 40}},
        {dialog.btnOdaberiSliku, "btnOdaberiSliku", {464, 176, 75, 25}},
        {dialog.btnClose, "btnClose", {464, 208, 75, 25}},
    };
    for (const Placed& p : placed) {
        EXPECT_EQ(p.control->objectName(), p.name);
        // A widget's geometry is relative to its parent, so the rectangles below hold only for
        // direct children of the dialog.
        EXPECT_EQ(p.control->parentWidget(), &dialog) << p.name.toStdString();
        EXPECT_EQ(p.control->geometry(), p.geometry) << p.name.toStdString();
    }
    struct Caption {
        QLabel* label;
        QPoint at;
        QString text;
    };
    const Caption labels[] = {
        {dialog.lblHint, {176, 8}, "Hint: "},
        {dialog.lblAkcija, {176, 48}, "Akcija: "},
        {dialog.lblTrajanje, {176, 88}, "Trajanje: "},
        {dialog.lblSlika, {176, 128}, "Slika: "},
    };
    for (const Caption& c : labels) {
        EXPECT_EQ(c.label->pos(), c.at) << c.text.toStdString();
        EXPECT_EQ(c.label->text(), c.text);
    }
    EXPECT_EQ(dialog.btnOdaberiSliku->text(), "Odaberi...");
    EXPECT_EQ(dialog.btnClose->text(), "Close");
    EXPECT_TRUE(dialog.imgSlika->Stretch());
    EXPECT_TRUE(dialog.imgSlika->Center());

    QStringList items;
    // Separators have no caption to compare, so a dash marks their place and the order of the
    // whole menu fits in one list.
    for (QAction* a : dialog.PopupMenu->actions()) items << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(items, QStringList({"Prije", "Poslije", "-", "Obriši", "Umetni Novi", "Dodaj Novi"}));
    EXPECT_EQ(dialog.lstBanners->contextMenuPolicy(), Qt::DefaultContextMenu);
}

// The accessor returns the living dialog and null once it is destroyed. The fixture is not used
// here because its own dialog would last until the end of the test.
TEST(BannerEditorInstance, AccessorFollowsTheDialogsLife) {
    {
        TbannerDialog dialog;
        EXPECT_EQ(bannerDialog(), &dialog);
    }
    EXPECT_EQ(bannerDialog(), nullptr);
}

// The cursor starts at 1 rather than 0, so a refresh that simply took the first banner would fail.
TEST_F(BannerEditor, RefreshListShowsTheBannerUnderTheCursor) {
    Open(kABC, 1);
    EXPECT_EQ(Rows(), QStringList({"A", "B", "C"}));
    EXPECT_EQ(dialog.lstBanners->currentRow(), 1);
    ExpectFields("B", "http://b", "6000");
    EXPECT_TRUE(FieldsEnabled());
    EXPECT_EQ(dialog.imgSlika->Picture().Canvas().Pixel(10, 10), QColor(Qt::green));
    // The dialog's picture is a copy.
    EXPECT_NE(&dialog.imgSlika->Picture(), Banners().Items(1)->Picture());
}

TEST_F(BannerEditor, NoBannersLeavesTheFieldsEmptyAndDisabled) {
    Open({});
    EXPECT_EQ(dialog.lstBanners->count(), 0);
    EXPECT_EQ(dialog.lstBanners->currentRow(), -1);
    ExpectFields("", "", "");
    EXPECT_FALSE(FieldsEnabled());
    EXPECT_TRUE(dialog.imgSlika->Picture().Empty());
}

// Setting the texts changes no banner by itself. The row change first writes the fields into A,
// then moves the cursor to C and refills the fields, and the row of A takes its new hint on the
// way.
TEST_F(BannerEditor, ChoosingARowWritesBackThenShowsTheChosenBanner) {
    Open(kABC, 0);
    dialog.edHint->setText("A2");
    dialog.edAkcija->setText("http://a2");
    dialog.edTrajanje->setText("1500");
    Choose(2);
    const TBanner* a = Banners().Items(0);
    EXPECT_EQ(a->Hint, "A2");
    EXPECT_EQ(a->Action, "http://a2");
    EXPECT_EQ(a->Duration, 1500);
    EXPECT_EQ(Banners().CurrentIndex(), 2);
    EXPECT_EQ(Rows(), QStringList({"A2", "B", "C"}));
    ExpectFields("C", "http://c", "7000");
    // The chosen banner is drawn on the main window at once and the rotation goes on from it.
    EXPECT_EQ(BannerPixel(), QColor(Qt::blue));
    EXPECT_EQ(presenter->CurrentAction, "http://c");
    EXPECT_EQ(timer.Interval(), 7000);
}

TEST_F(BannerEditor, TypingRenamesTheSelectedRowFromTheHintOnly) {
    Open(kABC, 0);
    dialog.edHint->setText("Novi");
    dialog.edAkcija->setText("http://x");
    // Setting text by program sends no key release, so the handler is called directly. The sender
    // is the action edit, yet the row takes the hint's text.
    dialog.edKeyUp(dialog.edAkcija);
    EXPECT_EQ(Rows(), QStringList({"Novi", "B", "C"}));
    EXPECT_EQ(Banners().Items(0)->Hint, "A") << "the banner changes only at the next write-back";

    // A real key release in an edit reaches the handler.
    dialog.edTrajanje->setText("x");
    dialog.edHint->setText("Treci");
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, "x");
    // The key goes to the duration edit and the row still takes the hint, here set to a new text
    // so that the update can be seen.
    QCoreApplication::sendEvent(dialog.edTrajanje, &release);
    EXPECT_EQ(dialog.lstBanners->item(0)->text(), "Treci");
}

// In Windows-1250 the letter Š is byte 8A and č is byte E8; the line break comes out as a space.
TEST_F(BannerEditor, HintTextIsStoredInTheCataloguesCodePageOnOneLine) {
    Open(kABC, 0);
    dialog.edHint->setText(QString::fromUtf8("Šuma\nčist"));
    dialog.WriteBack();
    EXPECT_EQ(Banners().Items(0)->Hint, "\x8Auma \xE8ist");
}

TEST_F(BannerEditor, DurationConvertsStrictlyAndAFailureKeepsTheOldValue) {
    // An empty stored value means that the conversion must fail.
    struct Case {
        QString text;
        std::optional<int> stored;
    };
    // A leading space, a minus sign and a dollar sign for hexadecimal are accepted, so $10 gives
    // 16. Trailing letters, empty text and an inner space are refused, and so is 2147483648, one
    // more than a 32-bit int can hold.
    const Case cases[] = {
        {"1500", 1500},
        {" 42", 42},
        {"-3", -3},
        {"$10", 16},
        {"12a", std::nullopt},
        {"", std::nullopt},
        {"2147483648", std::nullopt},
        {"1 000", std::nullopt},
    };
    Open(kABC, 0);
    for (const Case& c : cases) {
        // Both fields are set back for each case, so the hint A2 and a kept 5000 can only come
        // from this pass.
        Banners().Items(0)->Duration = 5000;
        Banners().Items(0)->Hint = "A";
        dialog.edHint->setText("A2");
        dialog.edTrajanje->setText(c.text);
        if (c.stored) {
            dialog.WriteBack();
            EXPECT_EQ(Banners().Items(0)->Duration, *c.stored) << c.text.toStdString();
        } else {
            try {
                // Called directly, the write-back throws to its caller; when it runs from a
                // control or a menu command, the tests below find the message in the error sink
                // instead.
                dialog.WriteBack();
                ADD_FAILURE() << "no error for " << c.text.toStdString();
            } catch (const Exception& e) {
                EXPECT_EQ(e.Message(), QString("'%1' is not a valid integer value").arg(c.text));
            }
            EXPECT_EQ(Banners().Items(0)->Duration, 5000) << c.text.toStdString();
            EXPECT_EQ(Banners().Items(0)->Hint, "A2") << "hint is stored before the duration fails";
        }
    }
}

// Hint and action are stored before the duration is converted, so they survive the failure. The
// failure then stops the cursor's move and the refill: list and cursor disagree, 2 against 0, and
// the fields still belong to A.
TEST_F(BannerEditor, ABadDurationStopsTheRowChoiceWithTheCursorInPlace) {
    Open(kABC, 0);
    RecordingErrorSink errors;
    dialog.edHint->setText("A2");
    dialog.edAkcija->setText("http://a2");
    dialog.edTrajanje->setText("12a");
    Choose(2);
    EXPECT_EQ(errors.Messages, QStringList({"'12a' is not a valid integer value"}));
    EXPECT_EQ(Banners().Items(0)->Hint, "A2");
    EXPECT_EQ(Banners().Items(0)->Action, "http://a2");
    EXPECT_EQ(Banners().Items(0)->Duration, 5000);
    EXPECT_EQ(Banners().CurrentIndex(), 0);
    EXPECT_EQ(dialog.lstBanners->currentRow(), 2) << "the list shows the clicked row";
    ExpectFields("A2", "http://a2", "12a");

    // Mended, the same choice goes through.
    dialog.edTrajanje->setText("1200");
    // Row 2 is already the current one, so setting it again would report no change; the click
    // handler is called instead.
    dialog.lstBannersClick(dialog.lstBanners);
    EXPECT_EQ(Banners().Items(0)->Duration, 1200);
    EXPECT_EQ(Banners().CurrentIndex(), 2);
    ExpectFields("C", "http://c", "7000");
}

// Both commands write the fields back before they add a banner, so a failed conversion leaves the
// count and the cursor as they were.
TEST_F(BannerEditor, ABadDurationStopsInsertAndAppend) {
    for (QAction* TEditorMenu::*command : {&TEditorMenu::Umetni, &TEditorMenu::Dodaj}) {
        // Without this the second pass would start with six banners, since Open appends.
        Banners().Clear();
        Open(kABC, 1);
        // A new sink for each pass holds the messages of one command alone.
        RecordingErrorSink errors;
        dialog.edTrajanje->setText("abc");
        (dialog.PopupMenu->*command)->trigger();
        EXPECT_EQ(errors.Messages, QStringList({"'abc' is not a valid integer value"}));
        EXPECT_EQ(Banners().Count(), 3);
        EXPECT_EQ(Banners().CurrentIndex(), 1);
    }
}

// One run of one pop-up command on the banners A, B and C: the row it starts from, and the hints,
// row and message expected afterwards.
struct PopupCase {
    const char* name;
    // A pointer to member, because the menu belongs to the fixture's dialog and does not exist yet
    // when the cases are built.
    QAction* TEditorMenu::*command;
    int selected;  // -1: no row
    QStringList order;
    // Not compared when an error is expected, since the test returns before that check.
    int selectedAfter;
    QString error;  // empty: none
};

// GoogleTest finds this overload by the type of its argument and prints the case's name in place
// of its raw bytes.
void PrintTo(const PopupCase& c, std::ostream* os) { *os << c.name; }

class BannerEditorPopup : public BannerEditor, public ::testing::WithParamInterface<PopupCase> {};

TEST_P(BannerEditorPopup, ActsOnTheSelectedRow) {
    const PopupCase& c = GetParam();
    // With no row wanted, the dialog still opens on A and the row is then taken away, so the
    // command meets a cursor at 0 and a list at -1.
    Open(kABC, c.selected < 0 ? 0 : c.selected);
    if (c.selected < 0) SelectNoRow();
    RecordingErrorSink errors;
    (dialog.PopupMenu->*c.command)->trigger();
    EXPECT_EQ(errors.Messages, c.error.isEmpty() ? QStringList() : QStringList({c.error}));
    EXPECT_EQ(Hints(), c.order);
    // After an error the rows must be those that Open made.
    EXPECT_EQ(Rows(), c.error.isEmpty() ? c.order : QStringList({"A", "B", "C"}));
    if (!c.error.isEmpty()) return;
    EXPECT_EQ(dialog.lstBanners->currentRow(), c.selectedAfter);
    const TBanner* shown = Banners().Current();
    if (c.selectedAfter < 0) {
        EXPECT_EQ(shown, nullptr);
        ExpectFields("", "", "");
        EXPECT_FALSE(FieldsEnabled());
    } else {
        // Fatal, because the lines below read through the current banner and must not go on with a
        // wrong or null one.
        ASSERT_EQ(Banners().CurrentIndex(), c.selectedAfter);
        EXPECT_EQ(dialog.edHint->text(), QString::fromStdString(shown->Hint));
        EXPECT_EQ(dialog.edTrajanje->text(), QString::number(shown->Duration));
        EXPECT_TRUE(FieldsEnabled());
    }
}

// A move keeps the row number and not the banner: PrijeMovesUp starts on B in row 1 and ends with
// row 1 showing A. Deleting the middle row shows the banner that slid into its place, while
// deleting the last leaves no row. With no row chosen, Prije does nothing, Poslije and Obrisi
// report an error, Umetni inserts at the front and Dodaj appends. The first field becomes part of
// the test's name, so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Commands, BannerEditorPopup,
    ::testing::Values(
        PopupCase{"PrijeMovesUp", &TEditorMenu::Prije, 1, {"B", "A", "C"}, 1, {}},
        PopupCase{"PrijeOnFirst", &TEditorMenu::Prije, 0, {"A", "B", "C"}, 0, {}},
        PopupCase{"PrijeNoRow", &TEditorMenu::Prije, -1, {"A", "B", "C"}, 0, {}},
        PopupCase{"PoslijeMovesDown", &TEditorMenu::Poslije, 1, {"A", "C", "B"}, 1, {}},
        PopupCase{"PoslijeOnLast", &TEditorMenu::Poslije, 2, {"A", "B", "C"}, 2, {}},
        PopupCase{"PoslijeNoRow", &TEditorMenu::Poslije, -1, {"A", "B", "C"}, 0, "List index out of bounds (-1)"},
        PopupCase{"ObrisiMiddle", &TEditorMenu::Obrisi, 1, {"A", "C"}, 1, {}},
        PopupCase{"ObrisiLast", &TEditorMenu::Obrisi, 2, {"A", "B"}, -1, {}},
        PopupCase{"ObrisiNoRow", &TEditorMenu::Obrisi, -1, {"A", "B", "C"}, 0, "List index out of bounds (-1)"},
        PopupCase{"UmetniBeforeSelected", &TEditorMenu::Umetni, 1, {"A", "", "B", "C"}, 1, {}},
        PopupCase{"UmetniNoRowGoesFirst", &TEditorMenu::Umetni, -1, {"", "A", "B", "C"}, 0, {}},
        PopupCase{"DodajAppends", &TEditorMenu::Dodaj, 1, {"A", "B", "C", ""}, 3, {}},
        PopupCase{"DodajNoRow", &TEditorMenu::Dodaj, -1, {"A", "B", "C", ""}, 3, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BannerEditor, OnAnEmptyListPoslijeDoesNothingAndDodajCreatesTheFirst) {
    Open({});
    // With banners present and no row chosen, this command reports an index error; with no banners
    // at all it does nothing.
    dialog.PopupMenu->Poslije->trigger();
    dialog.PopupMenu->Prije->trigger();
    EXPECT_EQ(Banners().Count(), 0);
    {
        RecordingErrorSink errors;
        dialog.PopupMenu->Obrisi->trigger();
        EXPECT_EQ(errors.Messages, QStringList({"List index out of bounds (-1)"}));
    }
    // The duration field is empty, which would not convert, yet the append goes through: no banner
    // is being edited, so there is nothing to write back.
    dialog.PopupMenu->Dodaj->trigger();
    ASSERT_EQ(Banners().Count(), 1);
    EXPECT_EQ(Rows(), QStringList({""}));
    EXPECT_EQ(dialog.lstBanners->currentRow(), 0);
    ExpectFields("", "", "0");
    EXPECT_TRUE(FieldsEnabled());
    EXPECT_TRUE(dialog.imgSlika->Picture().Empty());
}

// The three commands run on one list, each starting from what the one before left behind.
TEST_F(BannerEditor, MovesAndDeleteDropEditsWhileInsertsKeepThem) {
    Open(kABC, 1);
    dialog.edHint->setText("B2");
    // B moves up to row 0 and the fields are refilled from A, now in row 1, so the typed B2 is
    // gone.
    dialog.PopupMenu->Prije->trigger();
    EXPECT_EQ(Hints(), QStringList({"B", "A", "C"})) << "not written back";
    ExpectFields("A", "http://a", "5000");

    dialog.edHint->setText("A2");
    // The fields are written into A first, then the blank banner takes row 1 and pushes A2 down to
    // row 2.
    dialog.PopupMenu->Umetni->trigger();
    EXPECT_EQ(Hints(), QStringList({"B", "", "A2", "C"}));

    dialog.edHint->setText("new");
    // The blank banner inserted just before is the one being edited, so it takes the typed hint
    // before another blank is appended.
    dialog.PopupMenu->Dodaj->trigger();
    EXPECT_EQ(Hints(), QStringList({"B", "new", "A2", "C", ""}));
}

TEST_F(BannerEditor, RightPressOpensTheMenuAtThePointerAndKeepsTheSelection) {
    Open(kABC, 0);
    dialog.show();
    // An item view receives its mouse events on the viewport, and the item rectangles are in the
    // viewport's coordinates too.
    QWidget* client = dialog.lstBanners->viewport();
    const QRect row2 = dialog.lstBanners->visualItemRect(dialog.lstBanners->item(2));
    Press(client, row2.center(), Qt::RightButton);
    EXPECT_TRUE(dialog.PopupMenu->isVisible());
    // A pop-up is a window of its own, so its position is in screen coordinates.
    EXPECT_EQ(dialog.PopupMenu->pos(), client->mapToGlobal(row2.center()));
    EXPECT_EQ(dialog.lstBanners->currentRow(), 0);
    EXPECT_EQ(Banners().CurrentIndex(), 0);
    // Closed here so that the later check can tell that the left press opened nothing.
    dialog.PopupMenu->hide();

    // A left press chooses the row, and other buttons open nothing.
    Press(client, row2.center(), Qt::LeftButton);
    Release(client, row2.center(), Qt::LeftButton);
    EXPECT_FALSE(dialog.PopupMenu->isVisible());
    EXPECT_EQ(Banners().CurrentIndex(), 2);
    ExpectFields("C", "http://c", "7000");
}

// The list still has row 0 as current, so the press brings no row change; the click itself must
// write back to A, return the cursor from B and draw A again.
TEST_F(BannerEditor, PressingTheSelectedRowAgainShowsItAgain) {
    Open(kABC, 0);
    dialog.show();
    presenter->TimerTick();  // the rotation moves on to B behind the dialog's back
    dialog.edHint->setText("A2");
    const QRect row0 = dialog.lstBanners->visualItemRect(dialog.lstBanners->item(0));
    Press(dialog.lstBanners->viewport(), row0.center());
    Release(dialog.lstBanners->viewport(), row0.center());
    EXPECT_EQ(Banners().Items(0)->Hint, "A2");
    EXPECT_EQ(Banners().CurrentIndex(), 0);
    EXPECT_EQ(BannerPixel(), QColor(Qt::red));
}

// The dialog remembers which banner filled its fields, apart from the cursor it shares with the
// rotation. A tick moves the cursor to B and leaves the edited banner at A.
TEST_F(BannerEditor, FieldsGoOnlyIntoTheBannerTheyWereFilledFrom) {
    Open(kABC, 0);
    dialog.edHint->setText("A2");
    dialog.edTrajanje->setText("900");
    presenter->TimerTick();
    ASSERT_EQ(Banners().CurrentIndex(), 1);
    EXPECT_EQ(dialog.EditedBanner(), Banners().Items(0));

    dialog.WriteBack();
    EXPECT_EQ(Hints(), QStringList({"A2", "B", "C"}));
    EXPECT_EQ(Banners().Items(0)->Duration, 900);
    // B was under the cursor at the write-back; its untouched 6000 shows that the cursor did not
    // choose the target.
    EXPECT_EQ(Banners().Items(1)->Duration, 6000);

    // Inserting after a tick: the fields still go into A, and the new banner is shown.
    presenter->TimerTick();
    dialog.edHint->setText("A3");
    dialog.PopupMenu->Dodaj->trigger();
    EXPECT_EQ(Hints(), QStringList({"A3", "B", "C", ""}));
    // The appended banner is now both shown and edited, though the cursor stood on C when the
    // command came.
    EXPECT_EQ(dialog.EditedBanner(), Banners().Items(3));
}

// The tick from the last banner wraps to the first. A write-back through the cursor would have put
// C2 into A.
TEST_F(BannerEditor, ClosingAfterATickWritesIntoTheShownBanner) {
    Open(kABC, 2);
    dialog.show();
    dialog.edHint->setText("C2");
    presenter->TimerTick();  // wraps to A
    ASSERT_EQ(Banners().CurrentIndex(), 0);
    dialog.btnClose->click();
    EXPECT_EQ(Hints(), QStringList({"A", "B", "C2"}));
}

TEST_F(BannerEditor, APictureChosenAfterATickGoesToTheShownBanner) {
    CatalogueFolder folder;
    folder.Bitmap("yellow.bmp", 100, 20, Qt::yellow);
    Open(kABC, 0);
    presenter->TimerTick();
    ScopedDialogs dialogs;
    // Each queued answer stands for the file the user would pick, so no real file dialog opens.
    dialogs->OpenAnswers.push_back(folder.Path() + "yellow.bmp");
    dialog.btnOdaberiSliku->click();
    EXPECT_EQ(Banners().Items(0)->Picture()->Canvas().Pixel(0, 0), QColor(Qt::yellow));
    // B is under the cursor after the tick and must keep its green picture.
    EXPECT_EQ(Banners().Items(1)->Picture()->Canvas().Pixel(0, 0), QColor(Qt::green));
}

// The edited banner is looked up among those still listed, so after the deletion the write-back
// finds no target and B, which took its index, stays as it was.
TEST_F(BannerEditor, ABannerDeletedUnderTheFieldsTakesNoWriteBack) {
    Open(kABC, 0);
    Banners().Delete(0);  // not through the dialog: the fields now belong to no listed banner
    dialog.edHint->setText("lost");
    dialog.WriteBack();
    EXPECT_EQ(Hints(), QStringList({"B", "C"}));
    EXPECT_EQ(dialog.EditedBanner(), nullptr);
}

// Starts with B under the cursor and two files on disk, one that loads as a bitmap and one that
// must be refused. The open dialog is answered from a queue and its calls are logged.
class BannerEditorPicture : public BannerEditor {
protected:
    BannerEditorPicture() {
        folder.Bitmap("yellow.bmp", 100, 20, Qt::yellow);
        folder.Write("icon.ico", QByteArray::fromHex("000001000100101000000100200068040000160000002800"));
        Open(kABC, 1);
    }
    CatalogueFolder folder;
    ScopedDialogs dialogs;
};

TEST_F(BannerEditorPicture, ABitmapFileBecomesTheBannersPictureAtOnce) {
    dialogs->OpenAnswers.push_back(folder.Path() + "yellow.bmp");
    dialog.btnOdaberiSliku->click();
    // Fatal, because the next lines index the log.
    ASSERT_EQ(dialogs->Log.size(), 1u);
    EXPECT_EQ(dialogs->Log[0].Kind, "open");
    EXPECT_EQ(dialogs->Log[0].Text, "|" + PictureFilter());
    const TBitmap* picture = Banners().Items(1)->Picture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 100);
    EXPECT_EQ(picture->Canvas().Pixel(5, 5), QColor(Qt::yellow));
    EXPECT_EQ(dialog.imgSlika->Picture().Canvas().Pixel(5, 5), QColor(Qt::yellow));
    // The dialog and the banner each hold a picture of their own, as after a refresh.
    EXPECT_NE(&dialog.imgSlika->Picture(), picture);
    // Drawn on the main window the next time the banner is shown, not before.
    EXPECT_NE(BannerPixel(), QColor(Qt::yellow));
    // The cursor is already at 1, yet setting it again draws the banner with its new picture.
    presenter->SetCurrent(1);
    EXPECT_EQ(image->Picture().Canvas().Pixel(170, 30), QColor(Qt::yellow));
}

// The file is refused before either picture is replaced, so the banner and the dialog both stay
// green.
TEST_F(BannerEditorPicture, AFileThatIsNotABitmapChangesNothing) {
    RecordingErrorSink errors;
    dialogs->OpenAnswers.push_back(folder.Path() + "icon.ico");
    dialog.btnOdaberiSliku->click();
    EXPECT_EQ(errors.Messages, QStringList({"Bitmap image is not valid"}));
    EXPECT_EQ(Banners().Items(1)->Picture()->Canvas().Pixel(5, 5), QColor(Qt::green));
    EXPECT_EQ(dialog.imgSlika->Picture().Canvas().Pixel(5, 5), QColor(Qt::green));
}

TEST_F(BannerEditorPicture, CancellingChangesNothing) {
    const TBitmap* before = Banners().Items(1)->Picture();
    // An empty answer stands for a cancelled dialog.
    dialogs->OpenAnswers.push_back(std::nullopt);
    dialog.btnOdaberiSliku->click();
    // The same address shows that the picture object was not even replaced by an equal one.
    EXPECT_EQ(Banners().Items(1)->Picture(), before);
    EXPECT_EQ(dialog.imgSlika->Picture().Canvas().Pixel(5, 5), QColor(Qt::green));
}

TEST_F(BannerEditor, CloseEndsTheModalDialogWithOkAndWritesBack) {
    Open(kABC, 1);
    dialog.edHint->setText("B2");
    // The click has to be queued before exec, which does not return until the dialog closes; the
    // timer fires inside the dialog's own event loop.
    QTimer::singleShot(0, dialog.btnClose, [this] { dialog.btnClose->click(); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(Banners().Items(1)->Hint, "B2");
}

// A failed duration stops a row choice, but not a close: the error is reported, the hint stored
// before it is kept, the duration stays at 6000 and the result is still Accepted.
TEST_F(BannerEditor, CloseWithABadDurationReportsAndClosesAllTheSame) {
    Open(kABC, 1);
    dialog.show();
    RecordingErrorSink errors;
    dialog.edHint->setText("B2");
    dialog.edTrajanje->setText("6s");
    dialog.btnClose->click();
    EXPECT_EQ(errors.Messages, QStringList({"'6s' is not a valid integer value"}));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Banners().Items(1)->Hint, "B2");
    EXPECT_EQ(Banners().Items(1)->Duration, 6000);
}

// A duration that is no number is shown and kept as it was read until the author changes it;
// then it must be a number.
TEST_F(BannerEditor, ADurationTheAuthorDidNotTouchStaysAsRead) {
    Open({{"a", "", 1000, Qt::red}, {"b", "", 0, Qt::green}});
    // Set after Open, since a BannerRow carries no duration text. The field takes it when the row
    // is chosen below.
    Banners().Items(1)->DurationText = "5000ms";
    Choose(1);
    EXPECT_EQ(dialog.edTrajanje->text(), "5000ms");
    // Leaving the row writes the fields back. Converting 5000ms would fail, so unchanged text has
    // to skip the conversion.
    Choose(0);
    EXPECT_EQ(Banners().Items(1)->DurationText, std::optional<std::string>("5000ms"));
    Choose(1);
    // Hexadecimal 7D0 is 7 * 256 + 13 * 16 = 2000. Once a changed text converts, the number is
    // stored and the text as read is dropped.
    dialog.edTrajanje->setText("$7D0");
    Choose(0);
    EXPECT_EQ(Banners().Items(1)->Duration, 2000);
    EXPECT_EQ(Banners().Items(1)->DurationText, std::nullopt);
}

// Escape does not close the banner editor and drops nothing typed; only Close writes back and
// closes.
TEST_F(BannerEditor, EscapeNeitherClosesNorDropsWhatWasTyped) {
    Open(kABC);
    dialog.show();
    dialog.edHint->setText("typed");
    // A key that an edit or the list ignores travels up to the dialog, where QDialog by default
    // rejects on Escape and presses the default button on Return. All three starting points are
    // tried for that reason.
    for (QWidget* target : std::initializer_list<QWidget*>{dialog.edHint, dialog.lstBanners, &dialog}) {
        QTest::keyClick(target, Qt::Key_Escape);
        QTest::keyClick(target, Qt::Key_Return);
    }
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.edHint->text(), "typed");
    dialog.btnClose->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(Banners().Items(0)->Hint, "typed");
}

// A pop-up command acts on the row the author chose and keeps that row selected, even when the
// rotation has moved on to another banner behind the dialog's back.
TEST_F(BannerEditor, PopupCommandsKeepTheAuthorsRowWhileTheRotationMovesOn) {
    Open(kABC, 0);
    dialog.show();
    Choose(2);
    presenter->TimerTick();  // from C the rotation wraps to A
    ASSERT_EQ(Banners().CurrentIndex(), 0);
    // The command works on row 2, where C is, and not on the cursor at A, from which a move up
    // would change nothing.
    dialog.PopupMenu->Prije->trigger();
    EXPECT_EQ(Hints(), (QStringList{"A", "C", "B"}));
    EXPECT_EQ(dialog.lstBanners->currentRow(), 2) << "the same row number, as after any move up";
    presenter->TimerTick();
    // Row 2 holds B after the move, so B is deleted; acting on the cursor after another wrap would
    // have removed A.
    dialog.PopupMenu->Obrisi->trigger();
    EXPECT_EQ(Hints(), (QStringList{"A", "C"}));
}
