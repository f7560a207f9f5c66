#pragma once
// A click handler for a widget that has no click event of its own, such as a label: a left
// press and release on the widget. Binding again replaces the handler.

#include <functional>

class QObject;
class QWidget;

using TClickHandler = std::function<void(QObject* Sender)>;

void BindClick(QWidget* widget, TClickHandler handler);
