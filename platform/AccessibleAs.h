#pragma once
// What screen readers are told of a widget whose class says too little or the wrong thing: a
// label that is a link, a label whose meaning another one already carries, a plain widget that
// is the program's frame, a drop-down list named by its label rather than by its value.

#include <QAccessible>

class QComboBox;
class QLabel;
class QWidget;

// A link named by its text; the press action clicks it, as the mouse would.
void ShowAsLink(QWidget* widget);
// Left out of what is read: its meaning is told by another widget's name.
void HideFromScreenReaders(QWidget* widget);
// Shown with this role (a window's frame, a dialog).
void ShowWithRole(QWidget* widget, QAccessible::Role role);
// Named by its label's words (without the colon), with the box's value as its value, and linked
// to the label: screen readers read "label, value" and find the label that names it.
void NameByLabel(QComboBox* box, QLabel* label);

// From now on, a widget that loses the focus tells screen readers that it is no longer focused,
// also when the focus goes to no widget or to a painted item: a client that keeps the tree
// otherwise holds two focused widgets. Once per application; later calls do nothing.
void TellFocusLoss();
