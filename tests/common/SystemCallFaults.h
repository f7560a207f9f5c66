#pragma once
// Faults injected at the system calls through which catalogue files are read and written.

#include "platform/SystemCalls.h"

#include <QByteArray>
#include <atomic>
#include <memory>

// Installs the hook while it lives.
class ScopedSystemCallHook {
public:
    explicit ScopedSystemCallHook(TSystemCallHook hook) : previous_(SetSystemCallHook(std::move(hook))) {}
    ~ScopedSystemCallHook() { SetSystemCallHook(std::move(previous_)); }
    ScopedSystemCallHook(const ScopedSystemCallHook&) = delete;
    ScopedSystemCallHook& operator=(const ScopedSystemCallHook&) = delete;

private:
    TSystemCallHook previous_;
};

// Fails the nth call (counted from 1) of that kind on a path that ends with `suffix`, with the
// errno value, and with `lasting` every later one too, as a file nobody may read fails every
// time; -1 as the error throws std::bad_alloc there instead, as memory running out would.
inline TSystemCallHook FailNth(TSystemCall call, QByteArray suffix, int nth, int error, bool lasting = false) {
    auto seen = std::make_shared<std::atomic<int>>(0);
    return [=](TSystemCall made, const QByteArray& path) -> int {
        if (made != call || !path.endsWith(suffix)) return 0;
        const int count = ++*seen;
        if (count != nth && !(lasting && count > nth)) return 0;
        if (error < 0) throw std::bad_alloc();
        return error;
    };
}
