#include "views/GroupsPresenter.h"

#include "model/Catalogue.h"
#include "platform/Codepage.h"
#include "platform/FocusStop.h"
#include "platform/SpeedButton.h"
#include "views/CatalogueViews.h"
#include "views/CategoryPresenter.h"
#include "views/IndexPresenter.h"
#include "views/ViewRepository.h"

#include <QComboBox>
#include <QLineEdit>

#include <QWidget>
#include <algorithm>
#include <vector>

namespace {

std::unique_ptr<TGroupsPresenter>& Slot() {
    static std::unique_ptr<TGroupsPresenter> instance;
    return instance;
}

// While the content pane is switched, the main window paints nothing: it shows the new pane
// whole, never half-placed; released also when a view's Show fails.
class PaintLock {
public:
    explicit PaintLock(QWidget* window) : window_(window) {
        if (window_) window_->setUpdatesEnabled(false);
    }
    ~PaintLock() {
        if (window_) window_->setUpdatesEnabled(true);
    }
    PaintLock(const PaintLock&) = delete;
    PaintLock& operator=(const PaintLock&) = delete;

private:
    QWidget* window_;
};

// Puts `shown` into the main window at the content position and sends `other` back to the
// repository form.
void PlacePanel(QWidget* shown, QWidget* other, QWidget* form, QWidget* repository) {
    shown->move(kContentLeft, kContentTop);
    other->setParent(repository);
    shown->setParent(form);
    shown->move(kContentLeft, kContentTop);
    shown->show();
}

}  // namespace

TGroupsPresenter& TGroupsPresenter::Instance() {
    if (!Slot()) Slot().reset(new TGroupsPresenter(TCatalogueViews::Shown().Groups));
    return *Slot();
}

void TGroupsPresenter::FreeInstance() { Slot().reset(); }

void TGroupsPresenter::Attach(QWidget* panel, TImageControl* image, QWidget* form) {
    Panel = panel;
    Image = image;
    Form = form;
    BuildButtons();
}

void TGroupsPresenter::BuildButtons() {
    if (!Panel) return;
    const QObjectList children = Panel->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (auto* button = qobject_cast<TSpeedButton*>(*it)) {
            button->setParent(nullptr);
            delete button;
        }
    }
    for (int i = 0; i < Groups.Count(); ++i) {
        TGroup* group = Groups.Items(i);
        auto* button = new TSpeedButton();
        button->Tag = i;
        button->SetFlat(true);
        button->setGeometry(kGroupButtonLeft, GroupButtonTop(i), kGroupButtonSize, kGroupButtonSize);
        button->SetHint(FromCatalogue(group->Name()));
        button->SetShowHint(true);
        button->setAccessibleName(FromCatalogue(group->Name()));
        button->setFocusPolicy(Qt::TabFocus);
        // Screen readers hear which group is shown, as a pressed toggle.
        button->setCheckable(true);
        TBitmap& picture = group->Picture();
        if (!picture.Empty()) {
            picture.TransparentColor = picture.Canvas().Pixel(0, 0);
            picture.Transparent = true;
        }
        button->SetGlyph(picture);
        button->setParent(Panel);
        button->SetOnClick([this](QObject* sender) { GroupButtonClick(sender); });
        button->show();
    }
    CheckShownGroup();
}

void TGroupsPresenter::CheckShownGroup() {
    if (!Panel) return;
    const int shown = ShownGroup();
    for (QObject* child : Panel->children())
        if (auto* button = qobject_cast<TSpeedButton*>(child)) button->setChecked(button->Tag == shown);
}

void TGroupsPresenter::GroupButtonClick(QObject* Sender) {
    if (auto* button = qobject_cast<TSpeedButton*>(Sender)) SelectGroup(button->Tag);
    // A click toggles the button itself: it is checked again only when its group is shown.
    CheckShownGroup();
}

void TGroupsPresenter::SelectGroup(int index) {
    TGroup* group = Groups.Items(index);
    if (!group) return;
    if (group->GroupType != kCategoryGroup && group->GroupType != kIndexGroup) return;
    if (BeforeShow) BeforeShow(index);
    TfrmRepository* repository = frmRepository();
    if (!repository || !Form) return;
    PaintLock lock(Form);
    if (group->GroupType == kCategoryGroup) {
        PlacePanel(repository->pnlCategory, repository->pnlIndex, Form, repository);
        TCategoryPresenter::Instance().Group = group;
        TCategoryPresenter::Instance().Show();
    } else {
        PlacePanel(repository->pnlIndex, repository->pnlCategory, Form, repository);
        TIndexPresenter::Instance().Show();
    }
    ChainFocus(group->GroupType == kCategoryGroup);
    // The keys go where they matter in the new pane: its program list, or the index's keyword
    // box. Left where it was, the focus could sit on a control the switch disabled or hid, and
    // Qt would pass it on along the chain, as far as an exit button.
    (group->GroupType == kCategoryGroup ? static_cast<QWidget*>(repository->stopPrograms) : repository->edKljuc)
        ->setFocus(Qt::OtherFocusReason);
    CheckShownGroup();
}

void TGroupsPresenter::ChainFocus(bool categoryPane) {
    TfrmRepository* r = frmRepository();
    if (!Panel || !r) return;
    // Left to right, top to bottom: the group buttons, then the pane's elements.
    std::vector<QWidget*> chain;
    for (QObject* child : Panel->children())
        if (auto* button = qobject_cast<TSpeedButton*>(child)) chain.push_back(button);
    std::sort(chain.begin(), chain.end(), [](QWidget* a, QWidget* b) {
        return static_cast<TSpeedButton*>(a)->Tag < static_cast<TSpeedButton*>(b)->Tag;
    });
    if (categoryPane)
        chain.insert(chain.end(),
                     std::initializer_list<QWidget*>{r->stopTabs, r->stopPrograms, r->btnInstall, r->btnExit});
    else
        chain.insert(chain.end(),
                     std::initializer_list<QWidget*>{r->stopResults, r->cbCDBr, r->cbGrupa, r->edKljuc, r->cbLicenca,
                                                     r->cbOrderby, r->btnSearch, r->btnExit2});
    for (size_t i = 0; i + 1 < chain.size(); ++i) QWidget::setTabOrder(chain[i], chain[i + 1]);
}

int TGroupsPresenter::ShownGroup() const {
    TfrmRepository* r = frmRepository();
    if (!r || !Form) return -1;
    if (r->pnlIndex->parentWidget() == Form) {
        for (int i = 0; i < Groups.Count(); ++i)
            if (Groups.Items(i)->GroupType == kIndexGroup) return i;
        return -1;
    }
    if (r->pnlCategory->parentWidget() != Form) return -1;
    for (int i = 0; i < Groups.Count(); ++i)
        if (Groups.Items(i) == TCategoryPresenter::Instance().Group) return i;
    return -1;
}
