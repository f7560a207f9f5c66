// The list box that the banner, group and category editors share: a right press opens the
// pop-up menu at the pointer without moving the selection, so a command chosen from the menu acts
// on the row chosen before; a left press on the chosen row chooses it again in every editor.

#include "ListRows.h"
#include "authoring/BannerDialog.h"
#include "authoring/CategoryDialog.h"
#include "authoring/EditorMenu.h"
#include "authoring/GroupsDialog.h"
#include "common/CatalogueFolder.h"
#include "common/TestSupport.h"
#include "model/Banners.h"
#include "model/Catalogue.h"
#include "platform/ImageControl.h"
#include "platform/Timer.h"
#include "views/BannerPresenter.h"
#include "views/ViewFixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QStringList kABC = {"A", "B", "C"};

// One editor over the rows "A", "B" and "C" with the first one chosen, seen the same way
// whichever editor it is.
class EditedList {
public:
    virtual ~EditedList() = default;
    virtual QDialog& Dialog() = 0;
    virtual QListWidget& List() = 0;
    virtual QMenu& Menu() = 0;
    virtual QAction& DeleteCommand() = 0;
    // The field whose text names the row.
    virtual QLineEdit& NameField() = 0;
    // The names as the catalogue holds them, in order.
    virtual QStringList Stored() = 0;
};

class BannerList : public EditedList {
public:
    explicit BannerList(QWidget* window)
        : image_(new TImageControl(window)), presenter_(window, image_, &timer_, catalogue_.Banners) {
        image_->setGeometry(0, 0, 640, 90);
        image_->SetPicture(CatalogueFolder::Solid(640, 90, Qt::white));
        for (const QString& name : kABC) presenter_.Banners.AddNew()->Hint = name.toStdString();
        presenter_.Banners.SetCurrentIndex(0);
        dialog_.Presenter = &presenter_;
        dialog_.RefreshList();
    }
    QDialog& Dialog() override { return dialog_; }
    QListWidget& List() override { return *dialog_.lstBanners; }
    QMenu& Menu() override { return *dialog_.PopupMenu; }
    QAction& DeleteCommand() override { return *dialog_.PopupMenu->Obrisi; }
    QLineEdit& NameField() override { return *dialog_.edHint; }
    QStringList Stored() override {
        QStringList names;
        for (int i = 0; i < presenter_.Banners.Count(); ++i)
            names << QString::fromStdString(presenter_.Banners.Items(i)->Hint);
        return names;
    }

private:
    TCatalogue catalogue_;
    TTimer timer_;
    TImageControl* image_;
    TBannerPresenter presenter_;
    TbannerDialog dialog_;
};

// Over the group bar's own groups, which the fixture has filled and attached.
class GroupList : public EditedList {
public:
    explicit GroupList(TGroups& groups) : groups_(groups) {
        dialog_.Presenter = &TGroupsPresenter::Instance();
        dialog_.GroupIndex = 0;
        dialog_.RefreshList();
    }
    QDialog& Dialog() override { return dialog_; }
    QListWidget& List() override { return *dialog_.lstGroups; }
    QMenu& Menu() override { return *dialog_.PopupMenu; }
    QAction& DeleteCommand() override { return *dialog_.PopupMenu->Obrisi; }
    QLineEdit& NameField() override { return *dialog_.edHint; }
    QStringList Stored() override {
        QStringList names;
        for (int i = 0; i < groups_.Count(); ++i) names << QString::fromStdString(groups_.Items(i)->Name());
        return names;
    }

private:
    TGroups& groups_;
    TgroupsDialog dialog_;
};

class ProgramList : public EditedList {
public:
    ProgramList() {
        category_ = group_.Categories(group_.AddNewCategory());
        for (const QString& title : kABC) category_->AddNew()->Title(title.toStdString());
        view_.Group = &group_;
        dialog_.Presenter = &view_;
        dialog_.RefreshCategories();
        dialog_.RefreshList();
    }
    QDialog& Dialog() override { return dialog_; }
    QListWidget& List() override { return *dialog_.lstPrograms; }
    QMenu& Menu() override { return *dialog_.PopupMenu; }
    QAction& DeleteCommand() override { return *dialog_.PopupMenu->Obrisi; }
    QLineEdit& NameField() override { return *dialog_.edNaziv; }
    QStringList Stored() override {
        QStringList titles;
        for (int i = 0; i < category_->Count(); ++i) titles << QString::fromStdString(category_->Items(i)->Title());
        return titles;
    }

private:
    TGroup group_;
    TCategory* category_;
    TCategoryPresenter view_;
    TcategoryDialog dialog_;
};

enum class Editor { Banners, Groups, Programs };

struct EditorCase {
    const char* name;
    Editor editor;
};

void PrintTo(const EditorCase& c, std::ostream* os) { *os << c.name; }

class ListEditorTest : public ViewFixture, public ::testing::WithParamInterface<EditorCase> {
protected:
    ListEditorTest() {
        switch (GetParam().editor) {
            case Editor::Banners: editor = std::make_unique<BannerList>(&window); break;
            case Editor::Groups:
                for (const QString& name : kABC) AddCategoryGroup({{"kategorija", 1}})->Name(name.toStdString());
                Attach();
                editor = std::make_unique<GroupList>(Groups());
                break;
            case Editor::Programs: editor = std::make_unique<ProgramList>(); break;
        }
        editor->Dialog().show();
    }

    QWidget* Client() { return editor->List().viewport(); }
    QPoint RowCentre(int row) { return editor->List().visualItemRect(editor->List().item(row)).center(); }

    std::unique_ptr<EditedList> editor;
};

TEST_P(ListEditorTest, RightPressOpensTheMenuAndItsCommandActsOnTheRowChosenBefore) {
    ASSERT_EQ(Rows(editor->List()), kABC);
    ASSERT_EQ(SelectedRow(editor->List()), 0);

    Press(Client(), RowCentre(2), Qt::RightButton);
    Release(Client(), RowCentre(2), Qt::RightButton);
    QCoreApplication::processEvents();
    QMenu& menu = editor->Menu();
    ASSERT_TRUE(menu.isVisible());
    EXPECT_EQ(menu.pos(), Client()->mapToGlobal(RowCentre(2)));
    EXPECT_EQ(SelectedRow(editor->List()), 0);
    EXPECT_EQ(editor->NameField().text(), "A");

    // "Obriši", clicked in the open menu.
    const QPoint command = menu.actionGeometry(&editor->DeleteCommand()).center();
    Press(&menu, command);
    Release(&menu, command);
    QCoreApplication::processEvents();
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(editor->Stored(), QStringList({"B", "C"}));
    EXPECT_EQ(Rows(editor->List()), QStringList({"B", "C"}));
}

// The press writes back what was typed and shows the list afresh, so the row reads the new name;
// the row stays chosen and a second press does the same.
TEST_P(ListEditorTest, ALeftPressOnTheChosenRowChoosesItAgain) {
    for (const QString& name : {QStringLiteral("A2"), QStringLiteral("A3")}) {
        SCOPED_TRACE(name.toStdString());
        editor->NameField().setText(name);
        Press(Client(), RowCentre(0));
        Release(Client(), RowCentre(0));
        QCoreApplication::processEvents();
        EXPECT_FALSE(editor->Menu().isVisible());
        EXPECT_EQ(SelectedRow(editor->List()), 0);
        EXPECT_EQ(editor->Stored(), QStringList({name, "B", "C"}));
        EXPECT_EQ(Rows(editor->List()), editor->Stored());
        EXPECT_EQ(editor->NameField().text(), name);
    }
}

INSTANTIATE_TEST_SUITE_P(Editors, ListEditorTest,
                         ::testing::Values(EditorCase{"Banners", Editor::Banners}, EditorCase{"Groups", Editor::Groups},
                                           EditorCase{"Programs", Editor::Programs}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
