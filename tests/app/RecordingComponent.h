/*
 * Turns the paint, mouse and destruction calls a component receives into text entries of a
 * CallLog. The log is held by reference, so components sharing one leave a single list in call
 * order. It must outlive them all, because the destructor still appends "freed".
 */
#pragma once
// A hot-spot component that writes every call it receives into a shared log.

#include "platform/ImageControl.h"
#include "views/MyComponent.h"

#include <QRect>
#include <string>
#include <vector>

struct CallLog {
    std::vector<std::string> entries;
};

class RecordingComponent : public TMyComponent {
public:
    RecordingComponent(QWidget* form, TImageControl* image, std::string name, CallLog& log, QRect rect)
        : TMyComponent(form, image), name_(std::move(name)), log_(log) {
        SetLeft(rect.x());
        SetTop(rect.y());
        SetWidth(rect.width());
        SetHeight(rect.height());
    }
    ~RecordingComponent() override { Write("freed"); }

    void Paint() override { Write("paint"); }
    void MouseDown(QObject*, TMouseButton, TShiftState, int X, int Y) override { Write("down", X, Y); }
    void MouseUp(QObject*, TMouseButton, TShiftState, int X, int Y) override { Write("up", X, Y); }
    void MouseMove(QObject*, TShiftState, int X, int Y) override {
        // Sampled while the call is running, so a test can tell whether the hint was already on at
        // that moment; a null Image counts as off.
        hintWasOn = Image && Image->ShowHint();
        Write("move", X, Y);
    }
    void MouseOutside(QObject*, TShiftState, int X, int Y) override {
        hintWasOn = Image && Image->ShowHint();
        Write("outside", X, Y);
    }

    bool hintWasOn = false;

private:
    void Write(const std::string& what) { log_.entries.push_back(name_ + ":" + what); }
    // A component named "a" pressed at 3, 4 logs "a:down@3,4".
    void Write(const std::string& what, int X, int Y) {
        log_.entries.push_back(name_ + ":" + what + "@" + std::to_string(X) + "," + std::to_string(Y));
    }
    std::string name_;
    CallLog& log_;
};
