/*
 * Runs a handler at a repeating interval on top of a QTimer. Every setter goes through Restart,
 * which alone decides whether the timer runs; Tick calls the handler under Guard.
 */
#include "platform/Timer.h"

#include "platform/ErrorReport.h"

TTimer::TTimer(QObject* parent) : QObject(parent) {
    // Qt's default coarse timer may be off by 5 percent, 50 ms in a second.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &TTimer::Tick);
}

void TTimer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Restart();
}

void TTimer::SetInterval(int milliseconds) {
    interval_ = milliseconds;
    Restart();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
    onTimer_ = std::move(handler);
    Restart();
}

void TTimer::Restart() {
    timer_.stop();
    if (enabled_ && interval_ > 0 && onTimer_) timer_.start(interval_);
}

void TTimer::Tick() {
    // Copied: the handler may replace itself.
    TNotifyEvent handler = onTimer_;
    if (handler) Guard([&] { handler(this); });
}
