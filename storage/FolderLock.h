#pragma once
// The lock that keeps two copies of the program from saving, or recovering a save, in one
// release folder at once: an exclusive flock on ".catalogue.lock" in the folder. The file exists
// only while a copy holds it: the holder removes it before letting go, and a taker that locked a
// file no longer under that name tries again, so that a removed file never stands for the lock.

#include <QString>
#include <chrono>

extern const char* const kFolderLockName;

class TFolderLock {
public:
    enum class TState {
        Held,         // this copy holds the folder
        Busy,         // another copy held it all the time this one waited
        Absent,       // no lock file, and none was to be made: no copy is saving
        Unavailable,  // the folder cannot be locked here (read-only, not ours, a link in the way)
    };

    // How long a copy waits for another's save before it gives up.
    static constexpr std::chrono::milliseconds kWait{3000};

    // Takes the folder's lock, waiting up to `wait` for another copy. Without `create`, a folder
    // without a lock file is left without one (Absent).
    static TFolderLock Take(const QString& folder, bool create, std::chrono::milliseconds wait = kWait);
    // Whether another copy holds the folder now, without taking it from anyone for longer than a
    // look. False where the folder has no lock file or it cannot be looked at.
    static bool HeldElsewhere(const QString& folder);

    TFolderLock() = default;
    TFolderLock(TFolderLock&& other) noexcept;
    TFolderLock& operator=(TFolderLock&& other) noexcept;
    TFolderLock(const TFolderLock&) = delete;
    TFolderLock& operator=(const TFolderLock&) = delete;
    ~TFolderLock();

    TState State() const { return state_; }
    bool Held() const { return state_ == TState::Held; }
    // Why the folder could not be locked; empty unless Unavailable.
    const QString& Reason() const { return reason_; }
    // The errno value behind Unavailable: EROFS, EACCES... 0 when it was no system error.
    int Error() const { return error_; }
    // The lock file's path.
    const QString& Path() const { return path_; }

    // Lets the folder go, removing the lock file first.
    void Release();

private:
    QString path_;
    TState state_ = TState::Absent;
    QString reason_;
    int error_ = 0;
    int fd_ = -1;
};
