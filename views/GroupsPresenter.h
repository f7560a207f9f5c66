#pragma once
// The group bar: one picture button per group on the main window's left panel, and the switch
// that puts the content pane of the clicked group into the main window.

#include "model/Groups.h"

#include <functional>
#include <memory>

class QWidget;
class TImageControl;

class TGroupsPresenter {
public:
    // The one group bar, over the groups of the catalogue the views show (TCatalogueViews).
    static TGroupsPresenter& Instance();
    static void FreeInstance();

    QWidget* Panel = nullptr;        // the main window's left panel; not owned
    TImageControl* Image = nullptr;  // the panel's background; not owned
    TGroups& Groups;                 // the shown catalogue's list of all groups
    QWidget* Form = nullptr;         // the main window; not owned
    // Called before a group is shown, with its place in the list: what it shows may still be
    // reading.
    std::function<void(int group)> BeforeShow;

    void Attach(QWidget* panel, TImageControl* image, QWidget* form);
    // Replaces the panel's buttons with one per group.
    void BuildButtons();
    void GroupButtonClick(QObject* Sender);
    // Places the content pane of the group in the main window, shows its view and gives the
    // focus to its program list (the keyword box of the index); nothing for an index past the
    // end or a group of another kind.
    void SelectGroup(int index);
    // The group whose pane the main window shows; -1 for none.
    int ShownGroup() const;

private:
    // Tab and Shift+Tab go through the group buttons, then the shown pane's elements.
    void ChainFocus(bool categoryPane);
    // The shown group's button is checked, every other one not.
    void CheckShownGroup();
    explicit TGroupsPresenter(TGroups& groups) : Groups(groups) {}
    friend struct std::default_delete<TGroupsPresenter>;
};

// Button geometry: 48 by 48, five pixels from the panel's left, three pixels apart.
constexpr int kGroupButtonSize = 48;
constexpr int kGroupButtonLeft = 5;
inline int GroupButtonTop(int index) { return 51 * index + 3; }

// The position of the content pane in the main window.
constexpr int kContentLeft = 58;
constexpr int kContentTop = 90;
