#pragma once
// The system calls through which catalogue files are read and written. They pass straight to
// the system; a test may install a hook that is asked before each call, to fail it with an
// error of its choice or to stop the process right there, as a crash or a power cut would.

#include <QByteArray>
#include <functional>
#include <sys/types.h>

enum class TSystemCall { Open, Read, Write, Fsync, Rename, Link, Unlink, Chmod };

// Asked before each call with the path it concerns (for a call on an open file, the path it was
// opened by). Answers 0 to let the call run, or an errno value that the call then fails with.
using TSystemCallHook = std::function<int(TSystemCall call, const QByteArray& path)>;

// Installs the hook (empty: none); returns the previous one. Meant for tests only: it is not
// to be changed while another thread is inside a call.
TSystemCallHook SetSystemCallHook(TSystemCallHook hook);

namespace Sys {

// Each behaves as the system call of its name, retrying an interrupted call, and sets errno.
int Open(const char* path, int flags, mode_t mode = 0);
int OpenAt(int folder, const char* name, int flags, mode_t mode = 0);
int Close(int fd);
ssize_t Read(int fd, void* buffer, size_t count);
ssize_t PRead(int fd, void* buffer, size_t count, off_t offset);
// Maps `length` bytes of the file from `offset` (a multiple of the page size) for reading, as
// mmap does; a hook sees it as a read of the file. MAP_FAILED on failure.
void* MapForReading(int fd, size_t length, off_t offset);
// Writes all of the bytes or fails.
bool WriteAll(int fd, const void* bytes, size_t count);
int Fsync(int fd);
int Fchmod(int fd, mode_t mode);
int Rename(const char* from, const char* to);
int Link(const char* from, const char* to);
int Unlink(const char* path);

}  // namespace Sys
