#include "views/GroupsPresenter.h"

#include "model/Catalogue.h"
#include "platform/Codepage.h"
#include "platform/SpeedButton.h"
#include "views/CatalogueViews.h"
#include "views/CategoryPresenter.h"
#include "views/IndexPresenter.h"
#include "views/ViewRepository.h"

#include <QWidget>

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
}

void TGroupsPresenter::GroupButtonClick(QObject* Sender) {
    if (auto* button = qobject_cast<TSpeedButton*>(Sender)) SelectGroup(button->Tag);
}

void TGroupsPresenter::SelectGroup(int index) {
    TGroup* group = Groups.Items(index);
    if (!group) return;
    if (group->GroupType != kCategoryGroup && group->GroupType != kIndexGroup) return;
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
}
