// The category editor and the index editor: layout, the fields in and out of a program record,
// the program commands, the picture and setup-path choices, and what the editor does around
// the category list dialog and before any category group is shown.

#include "ListRows.h"
#include "authoring/CategoryDialog.h"
#include "authoring/CategoryListDialog.h"
#include "authoring/EditorMenu.h"
#include "authoring/IndexDialog.h"
#include "common/TestSupport.h"
#include "model/Groups.h"
#include "platform/Exceptions.h"
#include "platform/ImageControl.h"
#include "platform/Memo.h"
#include "platform/Variables.h"
#include "views/CategoryPresenter.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// One expected row for ExpectPlaced: the object name to look up, the place in the dialog's own
// coordinates, and the text. The caption is "" for controls such as combo boxes, lists and edits,
// because CaptionOf has no text for them.
struct Placed {
    const char* name;
    QRect geometry;  // an empty size: a label, which sizes itself, checked by position only
    const char* caption;
};

// Push buttons, check boxes and radio buttons share QAbstractButton, so one cast covers them.
// Other widgets give a null QString, which Qt compares equal to the "" in the tables.
QString CaptionOf(const QWidget* widget) {
    if (auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
    if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
    return {};
}

// Stops at the first row whose widget is missing, because ASSERT_NE returns from this function.
// The calling test still runs on, so its later checks report as well.
void ExpectPlaced(const QWidget& dialog, const std::vector<Placed>& table) {
    for (const Placed& row : table) {
        SCOPED_TRACE(row.name);
        // The search goes down through nested widgets too, so finding the name does not prove
        // where the control sits. The parent check below does, and it also makes the geometry
        // comparable, since a widget's position counts from its parent.
        const auto* widget = dialog.findChild<QWidget*>(QString::fromLatin1(row.name));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->parentWidget(), &dialog);
        // QSize::isEmpty is true when width or height is zero or less. A row such as {136, 32, 0,
        // 0} is therefore compared by its top left corner (136, 32), and {176, 32, 193, 21} by the
        // whole rectangle.
        if (row.geometry.size().isEmpty())
            EXPECT_EQ(widget->pos(), row.geometry.topLeft());
        else
            EXPECT_EQ(widget->geometry(), row.geometry);
        EXPECT_EQ(CaptionOf(widget), QString::fromUtf8(row.caption));
    }
}

// Separators come out as "-", so one list comparison checks the texts, the order and the grouping
// of a menu.
QStringList MenuTexts(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions()) texts << (action->isSeparator() ? "-" : action->text());
    return texts;
}

// A one-colour picture, so that reading a single pixel and the width is enough to tell which
// picture a control or a program holds.
TBitmap Solid(int width, int height, QColor color) {
    TBitmap bitmap(width, height);
    bitmap.Canvas().Brush.Color = color;
    bitmap.Canvas().FillRect(QRect(0, 0, width, height));
    return bitmap;
}

// A group "Programi" of two categories, the view showing the first, and the editor filled the
// way its opener fills it.
class CategoryEditorTest : public ::testing::Test {
protected:
    // The group is filled before the view and the dialog are tied to it, and Open comes last
    // because it reads through both. The release folder is set again for each test, as the setup
    // path test changes it.
    CategoryEditorTest() {
        Variables().ReleaseFolder = "/disc/";
        group.Name("Programi");
        AddCategory("Igre", {"Alpha", "Beta", "Gamma"});
        AddCategory("Alati", {"Delta"});
        view.Group = &group;
        dialog.Presenter = &view;
        Open();
    }

    // AddNewCategory gives the position of the new category, which Categories turns into the
    // object. The programs get a title and nothing else, so their other values stay as AddNew
    // leaves them.
    void AddCategory(const std::string& name, const std::vector<std::string>& titles) {
        TCategory* category = group.Categories(group.AddNewCategory());
        category->Name = name;
        for (const std::string& title : titles) category->AddNew()->Title(title);
    }

    // Loads the combo box and then the program list and fields from the view. A test that changes
    // the view or the category directly has to call this again, as the empty-category test does.
    void Open() {
        dialog.RefreshCategories();
        dialog.RefreshList();
    }

    // Makes the program at the index the edited one; past the end no row is selected.
    void Edit(int index) {
        // Setting the index directly and refreshing writes nothing back: whatever stood in the
        // fields is replaced by the program's values. Use Choose to test the path that saves the
        // fields first.
        dialog.ProgramIndex = index;
        dialog.RefreshList();
    }

    // Chooses a row as the author would; the editor takes the choice up once the event is done.
    void Choose(int row) {
        dialog.lstPrograms->setCurrentRow(row);
        QCoreApplication::processEvents();
    }

    // Categories and programs are addressed by position, not identity. After a move, Category(0)
    // is whichever category now stands first.
    TCategory& Category(int index) { return *group.Categories(index); }
    TProgram& Program(int category, int index) { return *group.Categories(category)->ItemAt(index); }
    // Reads the titles from the model, not from the list control, so a test can compare the two
    // and notice when one was changed without the other.
    QStringList Titles(int category) {
        QStringList titles;
        for (int i = 0; i < Category(category).Count(); ++i)
            titles << QString::fromStdString(Program(category, i).Title());
        return titles;
    }

    // Members are destroyed in reverse order, so the dialog goes first, while the view and the
    // group it points at still exist. Keep the dialog last. categoryList is not handed to the
    // dialog: it only has to exist, and the Category Editor button is expected to find it.
    TGroup group;
    TCategoryPresenter view;
    TForm1 categoryList;
    TcategoryDialog dialog;
};

// The minimum and maximum size are equal, which fixes the dialog's size. The licence buttons are
// checked as direct children of the dialog, not of rgLicence, so their coordinates are the
// dialog's as well.
TEST_F(CategoryEditorTest, ControlsStandWhereDesigned) {
    EXPECT_EQ(dialog.windowTitle(), "Category Editor");
    EXPECT_EQ(dialog.minimumSize(), QSize(564, 398));
    EXPECT_EQ(dialog.maximumSize(), QSize(564, 398));
    EXPECT_EQ(dialog.font().pixelSize(), 11);
    ExpectPlaced(dialog, {
                             {"lstCategories", {0, 0, 145, 21}, ""},
                             {"btnCatEditor", {152, 0, 89, 25}, "Category Editor"},
                             {"lstPrograms", {0, 32, 121, 361}, ""},
                             {"lblNaziv", {136, 32, 0, 0}, "Naziv: "},
                             {"edNaziv", {176, 32, 193, 21}, ""},
                             {"lblVendor", {136, 56, 0, 0}, "Vendor: "},
                             {"edVendor", {176, 56, 193, 21}, ""},
                             {"lblUrl", {136, 80, 0, 0}, "Url: "},
                             {"edUrl", {176, 80, 193, 21}, ""},
                             {"lblCijena", {136, 104, 0, 0}, "Cijena: "},
                             {"edCijena", {176, 104, 65, 21}, ""},
                             {"rgLicence", {136, 128, 233, 57}, ""},
                             {"rbDemo", {144, 136, 57, 17}, "Demo"},
                             {"rbShareware", {232, 136, 73, 17}, "Shareware"},
                             {"rbFreeware", {144, 160, 73, 17}, "Freeware"},
                             {"rbOstalo", {232, 160, 113, 17}, "Ostalo"},
                             {"lblOpis", {136, 192, 0, 0}, "Opis: "},
                             {"memoOpis", {136, 208, 233, 113}, ""},
                             {"lblSetup", {136, 328, 0, 0}, "Setup: "},
                             {"edSetup", {136, 344, 241, 21}, ""},
                             {"btnOdaberiSetup", {304, 368, 75, 25}, "Odaberi..."},
                             {"chkWin9x", {376, 40, 57, 17}, "Win9x"},
                             {"chkWinMe", {432, 40, 57, 17}, "WinMe"},
                             {"chkWinNt", {496, 40, 57, 17}, "WinNt"},
                             {"chkWin2k", {376, 64, 49, 17}, "Win2k"},
                             {"chkWinXp", {432, 64, 57, 17}, "WinXp"},
                             {"cbDeinstalacija", {376, 88, 97, 17}, "Deinstalacija"},
                             {"imgPreview", {376, 136, 185, 169}, ""},
                             {"btnOdaberiSliku", {488, 304, 75, 25}, "Odaberi..."},
                             {"btnClose", {488, 336, 75, 25}, "Close"},
                         });
    EXPECT_FALSE(dialog.lstCategories->isEditable());
    EXPECT_EQ(MenuTexts(*dialog.PopupMenu),
              QStringList({"Sortiraj", "-", "Prije", "Poslije", "-", "Obriši", "Umetni", "Dodaj"}));
    EXPECT_EQ(dialog.lstPrograms->contextMenuPolicy(), Qt::DefaultContextMenu);
    // categoryDialog() gives the dialog constructed last. While a second one exists it takes the
    // first one's place.
    EXPECT_EQ(categoryDialog(), &dialog);
    {
        TcategoryDialog second;
        EXPECT_EQ(categoryDialog(), &second);
    }
    // Destroying the second dialog clears the pointer and does not hand it back to the fixture's
    // dialog, although that one is still alive. Callers have to expect null here.
    EXPECT_EQ(categoryDialog(), nullptr);
}

TEST_F(CategoryEditorTest, LicenceButtonsExcludeEachOtherAndEnterAddsNoLine) {
    dialog.rbDemo->click();
    dialog.rbOstalo->click();
    EXPECT_FALSE(dialog.rbDemo->isChecked());
    EXPECT_TRUE(dialog.rbOstalo->isChecked());

    // setPlainText leaves the cursor at the start, so it is moved to the end before typing. The
    // space in "one two" comes from the typed " two"; Return itself adds neither a line nor a
    // space.
    dialog.memoOpis->setPlainText("one");
    dialog.memoOpis->moveCursor(QTextCursor::End);
    QTest::keyClick(dialog.memoOpis, Qt::Key_Return);
    QTest::keyClicks(dialog.memoOpis, " two");
    EXPECT_EQ(dialog.memoOpis->toPlainText(), "one two");
}

TEST_F(CategoryEditorTest, DescriptionIgnoresAPasteOfNothingAndTakesCopiedText) {
    Edit(1);
    dialog.memoOpis->setPlainText("Opis");
    dialog.memoOpis->moveCursor(QTextCursor::End);
    QClipboard* clipboard = QGuiApplication::clipboard();
    // What the window system hands over when nothing was copied: data without a format.
    clipboard->setMimeData(new QMimeData);
    // Ctrl+V and Shift+Insert are two separate shortcuts for pasting, and both reach the memo with
    // data that has no text. The description must come through each of them unchanged.
    QTest::keyClick(dialog.memoOpis, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(dialog.memoOpis, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(dialog.memoOpis->toPlainText(), "Opis");

    // The copied text starts with a space, so pasting it at the end of "Opis" gives "Opis
    // programa". This also shows that pasting still works after the two empty attempts.
    clipboard->setText(" programa");
    QTest::keyClick(dialog.memoOpis, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(dialog.memoOpis->toPlainText(), "Opis programa");
    // The clipboard belongs to the whole process and not to the fixture, so it is emptied to keep
    // the text out of later tests.
    clipboard->clear();
}

TEST_F(CategoryEditorTest, ShowCurrentFillsEveryFieldFromTheProgram) {
    // The values go into the program while another one is being edited, and Edit(1) then loads
    // them. Only Win9x and Win2k are set among the systems, so the other three boxes show how a
    // flag that was never set appears.
    TProgram& beta = Program(0, 1);
    beta.Vendor("Vendor d.o.o.");
    beta.Url("http://beta.example");
    beta.Price("100 kn");
    beta.Description("Opis programa");
    beta.Path("beta\\setup.exe");
    beta.Win9x(true);
    beta.Win2k(true);
    beta.Uninstall(true);
    beta.Shareware(true);
    beta.SetPicture(Solid(12, 7, Qt::red));

    Edit(1);

    EXPECT_EQ(dialog.edNaziv->text(), "Beta");
    EXPECT_EQ(dialog.edVendor->text(), "Vendor d.o.o.");
    EXPECT_EQ(dialog.edUrl->text(), "http://beta.example");
    EXPECT_EQ(dialog.edCijena->text(), "100 kn");
    EXPECT_EQ(dialog.memoOpis->toPlainText(), "Opis programa");
    EXPECT_EQ(dialog.edSetup->text(), "beta\\setup.exe");
    EXPECT_TRUE(dialog.chkWin9x->isChecked());
    EXPECT_FALSE(dialog.chkWinMe->isChecked());
    EXPECT_FALSE(dialog.chkWinNt->isChecked());
    EXPECT_TRUE(dialog.chkWin2k->isChecked());
    EXPECT_FALSE(dialog.chkWinXp->isChecked());
    EXPECT_TRUE(dialog.cbDeinstalacija->isChecked());
    EXPECT_TRUE(dialog.rbShareware->isChecked());
    // Width 12 and a red pixel identify the picture: it has to be the program's own, not one left
    // over from the program shown before.
    EXPECT_EQ(dialog.imgPreview->Picture().Width(), 12);
    EXPECT_EQ(dialog.imgPreview->Picture().Canvas().Pixel(3, 3), QColor(Qt::red));
    EXPECT_EQ(Rows(*dialog.lstPrograms), QStringList({"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(SelectedRow(*dialog.lstPrograms), 1);
    EXPECT_EQ(dialog.lstCategories->currentText(), "Igre");
    EXPECT_TRUE(dialog.edNaziv->isEnabled());
}

TEST_F(CategoryEditorTest, LicenceShowsTheLastFlagSetAndNoneWhenNoneIs) {
    // The four raw values of one program and the button expected to be checked. A null member
    // pointer stands for no button at all.
    struct Case {
        const char* name;
        std::array<const char*, 4> values;  // demo, shareware, freeware, ostalo
        QRadioButton* TcategoryDialog::*checked;
    };
    // The flags are looked at in the order demo, shareware, freeware, ostalo, and the last one set
    // wins: with demo and freeware both "yes", Freeware is shown. Only the exact text "yes"
    // counts, so "Yes" and "yes " leave their buttons unchecked. The last case follows one that
    // checked Demo, and Qt refuses to uncheck the checked button of an exclusive set with a plain
    // setChecked(false), so clearing them takes more than that.
    const Case cases[] = {
        {"demo and freeware", {"yes", "", "yes", ""}, &TcategoryDialog::rbFreeware},
        {"all four", {"yes", "yes", "yes", "yes"}, &TcategoryDialog::rbOstalo},
        {"demo only", {"yes", "no", "no", "no"}, &TcategoryDialog::rbDemo},
        {"none after one was shown", {"", "Yes", "yes ", "no"}, nullptr},
    };
    const char* const keys[] = {"demo", "shareware", "freeware", "ostalo"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TProgram& alpha = Program(0, 0);
        for (int i = 0; i < 4; ++i) alpha.SetText(keys[i], c.values[i]);
        Edit(0);
        // The null test comes first in the comparison because a null member pointer must not be
        // applied to the dialog. In the last case it makes the expectation false for all four
        // buttons.
        for (QRadioButton* button : {dialog.rbDemo, dialog.rbShareware, dialog.rbFreeware, dialog.rbOstalo})
            EXPECT_EQ(button->isChecked(), c.checked && button == dialog.*c.checked)
                << button->objectName().toStdString();
    }
}

TEST_F(CategoryEditorTest, ChoosingAnotherRowWritesEveryFieldBack) {
    // Program 0 has been the edited one since the constructor opened the dialog. These calls
    // change controls only, and the program gets the values when Choose(2) makes the editor leave
    // it.
    dialog.edNaziv->setText("Alpha 2");
    dialog.edVendor->setText("Ven");
    dialog.edUrl->setText("http://a.example");
    dialog.edCijena->setText("free");
    // A line break becomes one space on writing back, whether it is "\n" or "\r\n", so the stored
    // description is the single line "first second third".
    dialog.memoOpis->setPlainText("first\nsecond\r\nthird");
    dialog.edSetup->setText("a\\setup.exe");
    dialog.chkWinMe->setChecked(true);
    dialog.chkWinXp->setChecked(true);
    dialog.cbDeinstalacija->setChecked(true);
    dialog.rbFreeware->setChecked(true);
    dialog.imgPreview->SetPicture(Solid(5, 4, Qt::blue));

    Choose(2);

    const TProgram& alpha = Program(0, 0);
    const auto value = [&](const char* key) { return alpha.Text(key); };
    // Group and category have no edit field of their own. They are stored in the program from the
    // group's name and the chosen category, so each write-back brings them up to date.
    EXPECT_EQ(value("group"), "Programi");
    EXPECT_EQ(value("category"), "Igre");
    EXPECT_EQ(value("title"), "Alpha 2");
    EXPECT_EQ(value("vendor"), "Ven");
    EXPECT_EQ(value("url"), "http://a.example");
    EXPECT_EQ(value("price"), "free");
    EXPECT_EQ(value("description"), "first second third");
    EXPECT_EQ(value("path"), "a\\setup.exe");
    // An unchecked box or button is written as "no" and not left out. After a write-back all ten
    // flags therefore hold "yes" or "no", unlike in a program that has just been added.
    const std::pair<const char*, const char*> flags[] = {
        {"win9x", "no"}, {"winMe", "yes"},    {"winNt", "no"},     {"win2k", "no"},  {"winXp", "yes"},
        {"demo", "no"},  {"shareware", "no"}, {"freeware", "yes"}, {"ostalo", "no"}, {"uninstall", "yes"},
    };
    for (const auto& [key, expected] : flags) EXPECT_EQ(value(key), expected) << key;
    EXPECT_EQ(alpha.Picture().Width(), 5);
    EXPECT_EQ(alpha.Picture().Canvas().Pixel(1, 1), QColor(Qt::blue));

    // The old program has to be written before the index moves to 2, otherwise Alpha's fields
    // would land in Gamma. Row 0 of the list then shows the new title.
    EXPECT_EQ(dialog.ProgramIndex, 2);
    EXPECT_EQ(dialog.edNaziv->text(), "Gamma");
    EXPECT_EQ(Rows(*dialog.lstPrograms), QStringList({"Alpha 2", "Beta", "Gamma"}));
}

TEST_F(CategoryEditorTest, WriteBackFailsAfterTheGroupWhenNoCategoryIsChosen) {
    {
        // With its signals blocked, the combo box loses its choice without the editor reacting, so
        // the fields still belong to program 0 when WriteBack runs.
        const QSignalBlocker quiet(dialog.lstCategories);
        dialog.lstCategories->setCurrentIndex(-1);
    }
    dialog.edNaziv->setText("changed");
    // The old value is planted to show the order of writing. WriteBack stores the group, fails at
    // the category and never reaches the title, so a program can be left with only its group
    // updated.
    Program(0, 0).SetText("group", "old");
    EXPECT_THROW(dialog.WriteBack(), EListError);
    EXPECT_EQ(Program(0, 0).Text("group"), "Programi");
    EXPECT_EQ(Program(0, 0).Title(), "Alpha");
}

TEST_F(CategoryEditorTest, NoCurrentProgramEmptiesAndDisablesTheFields) {
    Edit(0);
    dialog.chkWin9x->setChecked(true);
    // The category has three programs, so index 3 equals the count and is one past the end. That
    // is the state in which nothing is being edited.
    Edit(3);
    for (QLineEdit* edit : {dialog.edNaziv, dialog.edVendor, dialog.edUrl, dialog.edCijena, dialog.edSetup})
        EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_TRUE(dialog.memoOpis->toPlainText().isEmpty());
    EXPECT_EQ(SelectedRow(*dialog.lstPrograms), -1);
    const QWidget* disabled[] = {dialog.edNaziv,         dialog.edVendor,   dialog.edUrl,    dialog.edCijena,
                                 dialog.lblNaziv,        dialog.lblVendor,  dialog.lblUrl,   dialog.rbDemo,
                                 dialog.rbShareware,     dialog.rbFreeware, dialog.rbOstalo, dialog.cbDeinstalacija,
                                 dialog.chkWin9x,        dialog.chkWinMe,   dialog.chkWinNt, dialog.chkWin2k,
                                 dialog.chkWinXp,        dialog.lblOpis,    dialog.memoOpis, dialog.imgPreview,
                                 dialog.btnOdaberiSliku, dialog.lblSetup,   dialog.edSetup,  dialog.btnOdaberiSetup};
    for (const QWidget* widget : disabled) EXPECT_FALSE(widget->isEnabled()) << widget->objectName().toStdString();
    // The list, the combo box and the two buttons must stay usable, or the author could not get
    // out of the empty state. The casts give the braces one common element type, which the loop
    // needs.
    for (const QWidget* widget : {static_cast<QWidget*>(dialog.lblCijena), static_cast<QWidget*>(dialog.lstPrograms),
                                  static_cast<QWidget*>(dialog.lstCategories),
                                  static_cast<QWidget*>(dialog.btnCatEditor), static_cast<QWidget*>(dialog.btnClose)})
        EXPECT_TRUE(widget->isEnabled()) << widget->objectName().toStdString();
    EXPECT_TRUE(dialog.chkWin9x->isChecked());  // check boxes keep what they showed
}

// The program commands, with and without a selected row.
TEST_F(CategoryEditorTest, PopupCommandsActOnTheSelectedRow) {
    // One command run on a fresh category: the row it starts from, then the titles, the edited
    // index and the error message expected afterwards.
    struct Case {
        const char* name;
        QAction* TEditorMenu::*command;
        int row;  // -1: none selected
        QStringList titles;
        int programIndex;
        QString error;
    };
    // The number in the message is the list's current row, -1, and not the program index 5 set for
    // these cases. So the command works on the selected row rather than on ProgramIndex.
    const QString noRow = "List index out of bounds (-1)";
    // Moving keeps the index and not the program: Prije on row 1 puts Beta at 0, and the editor
    // stays at 1, now on Alpha. Without a row, Prije does nothing, Poslije and Obriši fail and
    // leave the index at 5, Umetni inserts at the front, and Dodaj appends as usual.
    const Case cases[] = {
        {"Prije", &TEditorMenu::Prije, 1, {"Beta", "Alpha", "Gamma"}, 1, {}},
        {"Prije first row", &TEditorMenu::Prije, 0, {"Alpha", "Beta", "Gamma"}, 0, {}},
        {"Prije no row", &TEditorMenu::Prije, -1, {"Alpha", "Beta", "Gamma"}, 5, {}},
        {"Poslije", &TEditorMenu::Poslije, 1, {"Alpha", "Gamma", "Beta"}, 1, {}},
        {"Poslije last row", &TEditorMenu::Poslije, 2, {"Alpha", "Beta", "Gamma"}, 2, {}},
        {"Poslije no row", &TEditorMenu::Poslije, -1, {"Alpha", "Beta", "Gamma"}, 5, noRow},
        {"Obriši", &TEditorMenu::Obrisi, 1, {"Alpha", "Gamma"}, 1, {}},
        {"Obriši last row", &TEditorMenu::Obrisi, 2, {"Alpha", "Beta"}, 2, {}},
        {"Obriši no row", &TEditorMenu::Obrisi, -1, {"Alpha", "Beta", "Gamma"}, 5, noRow},
        {"Umetni", &TEditorMenu::Umetni, 1, {"Alpha", "", "Beta", "Gamma"}, 1, {}},
        {"Umetni no row", &TEditorMenu::Umetni, -1, {"", "Alpha", "Beta", "Gamma"}, 0, {}},
        {"Dodaj", &TEditorMenu::Dodaj, 1, {"Alpha", "Beta", "Gamma", ""}, 3, {}},
        {"Dodaj no row", &TEditorMenu::Dodaj, -1, {"Alpha", "Beta", "Gamma", ""}, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Category(0).Clear();
        for (const char* title : {"Alpha", "Beta", "Gamma"}) Category(0).AddNew()->Title(title);
        // Five is beyond the three programs, so nothing is selected, and a failed command can be
        // recognised by the index still being 5.
        Edit(c.row < 0 ? 5 : c.row);

        // Collects the message of an error raised while the command runs, so the test can compare
        // it. It has to exist before the command is triggered.
        RecordingErrorSink errors;
        (dialog.PopupMenu->*c.command)->trigger();

        EXPECT_EQ(errors.Messages, c.error.isEmpty() ? QStringList() : QStringList({c.error}));
        EXPECT_EQ(Titles(0), c.titles);
        EXPECT_EQ(Rows(*dialog.lstPrograms), c.titles);
        EXPECT_EQ(dialog.ProgramIndex, c.programIndex);
        // An index equal to the count means no program. Deleting Gamma at row 2 leaves two titles
        // and index 2, so no row is selected and the title field is empty and disabled.
        const bool edited = c.programIndex < c.titles.size();
        EXPECT_EQ(SelectedRow(*dialog.lstPrograms), edited ? c.programIndex : -1);
        EXPECT_EQ(dialog.edNaziv->text(), edited ? c.titles[c.programIndex] : QString());
        EXPECT_EQ(dialog.edNaziv->isEnabled(), edited);
    }
}

TEST_F(CategoryEditorTest, InsertingCommandsWriteBackAndMovingOnesDiscardEdits) {
    dialog.edNaziv->setText("typed");
    dialog.PopupMenu->Prije->trigger();  // row 0: nothing moves, the edit is replaced
    EXPECT_EQ(dialog.edNaziv->text(), "Alpha");
    EXPECT_EQ(Program(0, 0).Title(), "Alpha");

    dialog.edNaziv->setText("typed");
    // Dodaj saves the fields first, so program 0 becomes "typed" before the new program is
    // appended and edited.
    dialog.PopupMenu->Dodaj->trigger();
    EXPECT_EQ(Titles(0), QStringList({"typed", "Beta", "Gamma", ""}));

    Edit(1);
    dialog.edNaziv->setText("Beta 2");
    // The order matters: "Beta 2" is stored in program 1, and only then is the empty program
    // inserted there, which pushes it to 2. The other way round, the fields would overwrite the
    // new program.
    dialog.PopupMenu->Umetni->trigger();
    EXPECT_EQ(Titles(0), QStringList({"typed", "", "Beta 2", "Gamma", ""}));
    // A new program starts with win9x at "no" but without a licence value. The empty demo also
    // shows that the fields were not written into it, as a write-back would have stored "yes" or
    // "no".
    EXPECT_EQ(Program(0, 1).Text("win9x"), "no");
    EXPECT_EQ(Program(0, 1).Text("demo"), "");
}

TEST_F(CategoryEditorTest, DodajOnAnEmptyCategoryEditsTheFirstProgram) {
    // The view is switched and the category emptied behind the editor's back, so Open has to
    // reload both. Index 0 with a count of 0 is already past the end, hence the disabled fields;
    // after Dodaj the same index names the new program.
    view.CategoryIndex = 1;
    Category(1).Clear();
    Open();
    EXPECT_FALSE(dialog.edNaziv->isEnabled());
    dialog.PopupMenu->Dodaj->trigger();
    EXPECT_EQ(Category(1).Count(), 1);
    EXPECT_EQ(SelectedRow(*dialog.lstPrograms), 0);
    EXPECT_TRUE(dialog.edNaziv->isEnabled());
}

TEST_F(CategoryEditorTest, SortiranjeKeepsTheRowNumber) {
    Category(0).Clear();
    for (const char* title : {"gamma", "Alpha", "beta"}) Category(0).AddNew()->Title(title);
    // Row 2 is "beta" before sorting and "gamma" after it: the editor keeps the number and loads
    // whichever program now stands there. Had the typed text been saved first, "beta" would be
    // missing from the sorted titles.
    Edit(2);
    dialog.edNaziv->setText("not written");
    dialog.PopupMenu->Sortiraj->trigger();
    EXPECT_EQ(Titles(0), QStringList({"Alpha", "beta", "gamma"}));
    EXPECT_EQ(Rows(*dialog.lstPrograms), QStringList({"Alpha", "beta", "gamma"}));
    EXPECT_EQ(SelectedRow(*dialog.lstPrograms), 2);
    EXPECT_EQ(dialog.edNaziv->text(), "gamma");
}

TEST_F(CategoryEditorTest, RightClickOpensTheMenuAndKeepsTheSelection) {
    // The dialog is shown so that the rows are laid out. Both the rectangle of the third row and
    // the mouse events use the coordinates of the list's viewport, not those of the list itself.
    dialog.show();
    const QRect third = dialog.lstPrograms->visualItemRect(dialog.lstPrograms->item(2));
    Press(dialog.lstPrograms->viewport(), third.center(), Qt::RightButton);
    Release(dialog.lstPrograms->viewport(), third.center(), Qt::RightButton);
    // The menu is open while the test goes on, so opening it does not wait for a choice. The right
    // click on the third row must leave row 0 selected, as the commands act on the selected row.
    EXPECT_TRUE(dialog.PopupMenu->isVisible());
    EXPECT_EQ(SelectedRow(*dialog.lstPrograms), 0);
    EXPECT_EQ(dialog.ProgramIndex, 0);
    // Closed by hand, so that the later visibility check tells whether the left click opened it
    // again.
    dialog.PopupMenu->hide();

    // A left click chooses the row: the edits go into the program edited until now.
    dialog.edVendor->setText("Alpha's vendor");
    Press(dialog.lstPrograms->viewport(), third.center());
    Release(dialog.lstPrograms->viewport(), third.center());
    // The editor takes up a chosen row only after the click has been handled, so pending events
    // must run before the index and the fields are checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialog.PopupMenu->isVisible());
    EXPECT_EQ(dialog.ProgramIndex, 2);
    EXPECT_EQ(dialog.edNaziv->text(), "Gamma");
    EXPECT_EQ(Program(0, 0).Vendor(), "Alpha's vendor");
    dialog.hide();
}

TEST_F(CategoryEditorTest, TypingATitleRenamesOnlyTheRow) {
    Edit(1);
    dialog.edNaziv->setFocus();
    // Moves the cursor to the end without selecting, so the typed "!" is added to "Beta" instead
    // of replacing it.
    dialog.edNaziv->end(false);
    QTest::keyClicks(dialog.edNaziv, "!");
    // The list row follows the typing at once, while the program keeps "Beta" until a write-back.
    // Until then the list and the model differ on purpose.
    EXPECT_EQ(dialog.lstPrograms->item(1)->text(), "Beta!");
    EXPECT_EQ(Program(0, 1).Title(), "Beta");
}

TEST_F(CategoryEditorTest, ChoosingACategoryKeepsTheProgramNumberAndDropsEdits) {
    Edit(0);
    dialog.edNaziv->setText("typed");
    // Unlike choosing a program, choosing a category discards what was typed. Program index 0 is
    // kept, so it now means Delta in the other category.
    dialog.lstCategories->setCurrentIndex(1);
    EXPECT_EQ(view.CategoryIndex, 1);
    EXPECT_EQ(Rows(*dialog.lstPrograms), QStringList({"Delta"}));
    EXPECT_EQ(dialog.edNaziv->text(), "Delta");
    EXPECT_EQ(Program(0, 0).Title(), "Alpha");

    dialog.lstCategories->setCurrentIndex(0);
    // The same rule with a number that does not fit: index 2 is Gamma in the first category, but
    // the second has a single program, so nothing is selected and the fields are disabled.
    Edit(2);
    dialog.lstCategories->setCurrentIndex(1);
    EXPECT_FALSE(dialog.edNaziv->isEnabled());
    EXPECT_EQ(SelectedRow(*dialog.lstPrograms), -1);
}

// Adds a temporary folder with real picture files to the editor fixture. The folder and its files
// are removed when the test ends.
class CategoryEditorPicture : public CategoryEditorTest {
protected:
    // Returns the full path for use as a dialog answer. The local QFile closes on return, so the
    // bytes are on disk before the editor opens the file.
    QString Write(const QString& name, const QByteArray& bytes) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    QString WriteBitmap(const QString& name, const TBitmap& bitmap) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        bitmap.SaveToStream(file);
        return file.fileName();
    }
    QTemporaryDir folder;
};

TEST_F(CategoryEditorPicture, ChoosingAPictureShowsItAndTheProgramTakesItAtWriteBack) {
    // Green marks the program's own picture. While it is still found there, the chosen file has
    // reached the preview at most.
    Program(0, 0).SetPicture(Solid(3, 3, Qt::green));
    Edit(0);
    struct Case {
        const char* name;
        std::optional<QString> answer;
        QString error;
        QColor shown;
    };
    // The files are written while this table is built. The byte array gets its length explicitly
    // because it contains zeros, at which a plain C string would end. A file that is no bitmap is
    // reported and leaves the preview green, just as cancelling does.
    const Case cases[] = {
        {"a bitmap", WriteBitmap("pic.bmp", Solid(20, 10, Qt::magenta)), {}, Qt::magenta},
        {"an icon", Write("pic.ico", QByteArray("\0\0\1\0\1\0", 6) + QByteArray(64, '\x11')),
         "Bitmap image is not valid", Qt::green},
        {"cancelled", std::nullopt, {}, Qt::green},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the preview back to the program's green picture, so the magenta of the first case
        // cannot show through in the next ones.
        dialog.imgPreview->SetPicture(Program(0, 0).Picture());
        ScopedDialogs dialogs;
        // One answer is queued for the one click that follows; an answer without a value stands
        // for cancelling.
        dialogs->OpenAnswers.push_back(c.answer);
        RecordingErrorSink errors;
        dialog.btnOdaberiSliku->click();
        EXPECT_EQ(errors.Messages, c.error.isEmpty() ? QStringList() : QStringList({c.error}));
        ASSERT_EQ(dialogs->Log.size(), 1u);
        EXPECT_TRUE(dialogs->Log[0].Text.contains("Bitmaps (*.bmp)"));
        EXPECT_TRUE(dialogs->Log[0].Text.contains("Metafiles (*.wmf)"));
        EXPECT_EQ(dialog.imgPreview->Picture().Canvas().Pixel(1, 1), c.shown);
        EXPECT_EQ(Program(0, 0).Picture().Canvas().Pixel(1, 1), QColor(Qt::green));
    }
    ScopedDialogs dialogs;
    dialogs->OpenAnswers.push_back(folder.filePath("pic.bmp"));
    dialog.btnOdaberiSliku->click();
    // Only this call moves the picture from the preview into the program: width 3 and green before
    // it, width 20 and magenta after it.
    dialog.WriteBack();
    EXPECT_EQ(Program(0, 0).Picture().Width(), 20);
    EXPECT_EQ(Program(0, 0).Picture().Canvas().Pixel(1, 1), QColor(Qt::magenta));
}

// The setup path: inside the release folder it becomes a relative path with backslashes;
// anything else is refused with the message and the field stays as it was.
TEST_F(CategoryEditorTest, SetupPathMustLieInTheReleaseFolder) {
    const QString release = "/media/cd/Disc/";
    // Ends in a slash, so cutting the folder off the front of "/media/cd/Disc/tools/setup.exe"
    // leaves "tools/setup.exe", which is then stored with a backslash.
    Variables().ReleaseFolder = release;
    const QString refused = "Datoteka se mora nalaziti u release direktoriju ili poddirektoriju istog";
    struct Case {
        const char* name;
        std::optional<QString> chosen;
        QString setup;  // expected field text
        bool message;
    };
    // The slash at the end of the folder is what keeps "DiscX" out, and letter case counts. The
    // path with ".." does start with the release folder but leads out of it, so comparing the
    // beginnings of the raw texts is not enough.
    const Case cases[] = {
        {"a subfolder", "/media/cd/Disc/tools/setup.exe", "tools\\setup.exe", false},
        {"two levels down", "/media/cd/Disc/a/b/install.exe", "a\\b\\install.exe", false},
        {"the folder itself", "/media/cd/Disc/setup.exe", "setup.exe", false},
        {"another folder", "/media/other/setup.exe", "old\\path.exe", true},
        {"a different letter case", "/media/cd/disc/tools/setup.exe", "old\\path.exe", true},
        {"a name that only begins alike", "/media/cd/DiscX/setup.exe", "old\\path.exe", true},
        {"a way out through ..", "/media/cd/Disc/../Other/setup.exe", "old\\path.exe", true},
        {"shorter than the folder", "/media/cd/Disc", "old\\path.exe", true},
        {"cancelled", std::nullopt, "old\\path.exe", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A known old value before each case: a refused or cancelled choice has to leave exactly
        // this text in the field.
        dialog.edSetup->setText("old\\path.exe");
        ScopedDialogs dialogs;
        dialogs->OpenAnswers.push_back(c.chosen);
        dialog.btnOdaberiSetup->click();
        EXPECT_EQ(dialog.edSetup->text(), c.setup);
        // One entry for the file dialog, and a second one only if the choice was refused.
        // Cancelling is no error and shows no message.
        ASSERT_EQ(dialogs->Log.size(), c.message ? 2u : 1u);
        EXPECT_EQ(dialogs->Log[0].Kind, "open");
        EXPECT_EQ(dialogs->Log[0].Text, release + "|");
        if (c.message) {
            EXPECT_EQ(dialogs->Log[1].Kind, "message");
            EXPECT_EQ(dialogs->Log[1].Text, refused);
            EXPECT_EQ(dialogs->Log[1].Caption, "Error");
        }
    }
    // The last case was cancelled, so the field still holds the old path, and writing back stores
    // it as it stands, backslash included.
    dialog.WriteBack();
    EXPECT_EQ(Program(0, 0).Path(), "old\\path.exe");
}

// Escape closes no editor, and Enter in a field presses none of its buttons: the buttons are no
// default buttons (the category list would open), and nothing is thrown away by a key.
TEST_F(CategoryEditorTest, EscapeAndEnterNeitherCloseNorPressAButton) {
    dialog.show();
    std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> spies;
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        button->disconnect();  // were one pressed, its dialog would wait here for an answer
        // The spy is attached after the disconnect, which would otherwise cut its connection too
        // and make the count zero in any case. It is held by pointer because a QSignalSpy cannot
        // be copied.
        spies.emplace_back(button->objectName(), std::make_unique<QSignalSpy>(button, &QPushButton::clicked));
    }
    // The keys also go to the dialog itself, where Qt's own handling of Enter and Escape sits. The
    // list type is spelled out because the fields and the dialog have different pointer types.
    for (QWidget* field : std::initializer_list<QWidget*>{dialog.edNaziv, dialog.edVendor, dialog.edSetup, &dialog}) {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClick(field, Qt::Key_Enter);
        QTest::keyClick(field, Qt::Key_Escape);
    }
    EXPECT_TRUE(dialog.isVisible());
    for (const auto& [name, spy] : spies) EXPECT_EQ(spy->count(), 0) << name.toStdString();
    // Closing from code still works, so the dialog ignores the keys without being locked open.
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(CategoryEditorTest, EveryWayOfClosingWritesBack) {
    struct Case {
        const char* name;
        std::function<void(TcategoryDialog&)> close;
        int result;
    };
    // The two ways differ only in the result. Rejected does not mean that the edits were thrown
    // away: the close box saves them like the Close button.
    const Case cases[] = {
        {"Close", [](TcategoryDialog& d) { d.btnClose->click(); }, QDialog::Accepted},
        {"the close box", [](TcategoryDialog& d) { d.close(); }, QDialog::Rejected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialog.show();
        // The title typed is the name of the case, so the second case cannot pass on what the
        // first one stored.
        dialog.edNaziv->setText(c.name);
        c.close(dialog);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), c.result);
        EXPECT_EQ(Program(0, 0).Title(), c.name);
    }
}

// The category list dialog runs modally; this answers it once it is up.
void WhenCategoryListShows(std::function<void(TForm1&)> actions) {
    // A timer of zero fires once events are handled again, which is inside the list dialog's own
    // loop. So this has to be called before the click that opens the dialog. The actions are moved
    // into the lambda because this function has returned by then.
    QTimer::singleShot(0, [actions = std::move(actions)] {
        ASSERT_NE(Form1(), nullptr);
        EXPECT_TRUE(Form1()->isVisible());
        actions(*Form1());
        // Ends the modal dialog. Without it the click that opened the dialog would not return and
        // the test would hang.
        Form1()->btnClose->click();
    });
}

TEST_F(CategoryEditorTest, CategoryListChangesShowWhenItCloses) {
    WhenCategoryListShows([](TForm1& list) {
        EXPECT_EQ(Rows(*list.lstCategories), QStringList({"Igre", "Alati"}));
        list.lstCategories->setCurrentRow(1);
        // Typing in this field renames the selected category directly, from "Alati" to "Alati!".
        // Dodaj then appends one under the default name "nova kategorija".
        QTest::keyClicks(list.edNewCategory, "!");
        list.PopupMenu->Dodaj->trigger();
    });
    dialog.btnCatEditor->click();
    EXPECT_EQ(categoryList.Group, &group);
    EXPECT_FALSE(categoryList.isVisible());
    QStringList names;
    for (int i = 0; i < dialog.lstCategories->count(); ++i) names << dialog.lstCategories->itemText(i);
    EXPECT_EQ(names, QStringList({"Igre", "Alati!", "nova kategorija"}));
    // The row chosen in the list dialog does not carry over: the editor stays on the category it
    // was showing.
    EXPECT_EQ(dialog.lstCategories->currentIndex(), 0);
}

// Moving categories in the list dialog must not send the fields into a program of the category
// that now stands at the old position: the editor follows the category it shows.
TEST_F(CategoryEditorTest, FieldsNeverGoIntoAnotherCategoryAfterTheCategoryListReturns) {
    Edit(0);
    // This edit is still unsaved when the categories change places. It shows later which program
    // the fields are written into.
    dialog.edNaziv->setText("Alpha edited");
    WhenCategoryListShows([](TForm1& list) {
        list.lstCategories->setCurrentRow(0);
        // Igre moves from position 0 to 1. An editor that held on to position 0 would now be on
        // Alati, and its next write-back would rename Delta.
        list.PopupMenu->Poslije->trigger();
    });
    dialog.btnCatEditor->click();

    EXPECT_EQ(Category(0).Name, "Alati");
    EXPECT_EQ(view.CategoryIndex, 1);
    EXPECT_EQ(view.CurrentCategory()->Name, "Igre");
    EXPECT_EQ(dialog.lstCategories->currentText(), "Igre");
    // The edit has not been stored yet, so the list shows the title "Alpha" from the model.
    // Choosing another row below writes it, into Igre at its new position.
    EXPECT_EQ(Rows(*dialog.lstPrograms), QStringList({"Alpha", "Beta", "Gamma"}));

    Choose(1);
    EXPECT_EQ(Program(1, 0).Title(), "Alpha edited");
    EXPECT_EQ(Program(1, 0).Category(), "Igre");
    EXPECT_EQ(Program(0, 0).Title(), "Delta");
    EXPECT_EQ(Program(0, 0).Category(), "Alati");
    EXPECT_EQ(dialog.edNaziv->text(), "Beta");
}

// Should the view's category change under the fields some other way, they are not written.
TEST_F(CategoryEditorTest, FieldsFromAnotherCategoryAreNotWritten) {
    dialog.edNaziv->setText("Alpha edited");
    // Only the view changes here and nothing is refreshed, so the fields still come from Igre.
    // WriteBack has to notice the mismatch and return without an error, touching neither category.
    view.CategoryIndex = 1;
    dialog.WriteBack();
    EXPECT_EQ(Program(1, 0).Title(), "Delta");
    EXPECT_EQ(Program(0, 0).Title(), "Alpha");
}

// Until a category group has been shown the view has no group: the editor lists nothing,
// its commands change nothing, and "Category Editor" says why instead of opening the list.
TEST(CategoryEditorWithoutGroup, ListsNothingAndSaysWhy) {
    struct Case {
        const char* name;
        bool presenter;
    };
    // Two separate null cases: a view whose group is missing, and a dialog without any view. Code
    // that reaches the group through the view has to check both.
    for (const Case c : {Case{"a view without a group", true}, Case{"no view at all", false}}) {
        SCOPED_TRACE(c.name);
        TCategoryPresenter view;
        TForm1 categoryList;
        TcategoryDialog dialog;
        if (c.presenter) dialog.Presenter = &view;
        dialog.RefreshCategories();
        dialog.RefreshList();
        EXPECT_EQ(dialog.lstCategories->count(), 0);
        EXPECT_EQ(dialog.lstPrograms->count(), 0);
        EXPECT_FALSE(dialog.edNaziv->isEnabled());

        // Records the message box instead of showing it, so the click returns at once and the text
        // can be checked.
        ScopedDialogs dialogs;
        dialog.btnCatEditor->click();
        ASSERT_EQ(dialogs->Log.size(), 1u);
        EXPECT_EQ(dialogs->Log[0].Kind, "message");
        EXPECT_EQ(dialogs->Log[0].Text, "Odaberite grupu kategorija u glavnom prozoru.");
        EXPECT_EQ(dialogs->Log[0].Caption, "Category Editor");
        // The list dialog must not have been prepared or opened, so its group is still unset.
        EXPECT_EQ(categoryList.Group, nullptr);

        // Triggers each menu entry in turn, separators included, and none of them may add a row.
        // Closing afterwards also runs without a program to write back.
        for (QAction* command : dialog.PopupMenu->actions()) command->trigger();
        EXPECT_EQ(dialog.lstPrograms->count(), 0);
        dialog.btnClose->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
}

// Fixed in size like the category editor, but its menu has no sorting entry. Close ends it as
// accepted, while the two other buttons leave it open and its list empty.
TEST(IndexEditor, LayoutAndClose) {
    TindexDialog dialog;
    EXPECT_EQ(indexDialog(), &dialog);
    EXPECT_EQ(dialog.windowTitle(), "Index Editor");
    EXPECT_EQ(dialog.minimumSize(), QSize(208, 392));
    EXPECT_EQ(dialog.maximumSize(), QSize(208, 392));
    ExpectPlaced(dialog, {
                             {"lstPrograms", {0, 0, 121, 385}, ""},
                             {"btnIndex", {128, 296, 75, 25}, "Dodaj Index"},
                             {"btnGroup", {128, 328, 75, 25}, "Dodaj Grupu"},
                             {"btnClose", {127, 357, 75, 25}, "Close"},
                         });
    EXPECT_EQ(MenuTexts(*dialog.PopupMenu), QStringList({"Prije", "Poslije", "-", "Obriši", "Umetni", "Dodaj"}));

    dialog.show();
    dialog.btnIndex->click();
    dialog.btnGroup->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.lstPrograms->count(), 0);
    dialog.btnClose->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

}  // namespace
