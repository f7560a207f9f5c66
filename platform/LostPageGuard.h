#pragma once
// The SIGBUS guard of mapped files. A page of a mapped file that another program cut short, or
// that the disc cannot read, raises SIGBUS at its first touch; the guard's handler puts a page of
// zeros in its place and notes the page, so that the reader finishes and the mapping reports the
// damage (`TMappedFile::Damaged`) instead of the process ending.
//
// What it catches: SIGBUS whose faulting address lies in a range being watched (one slot per
// mapped file, kSlots at most). Nothing else: any other SIGBUS, and every other signal, is left
// to whoever handled it before.
//
// How it is installed and chains: the handler is installed once, when the first range is
// watched, with SA_SIGINFO | SA_ONSTACK (it runs on the alternate signal stack if the thread has
// one). The action it replaces is read first and kept; a SIGBUS that is not ours goes to that
// action's handler. Where that action was the default or ignore, the default is restored and
// the signal raised again, so the process ends by SIGBUS as it would have with no guard. The
// guard is never removed.
//
// Signal safety: the handler reads the watched ranges through lock-free atomics, takes the page
// size noted at installation, keeps errno, and calls only sigaction and raise, which POSIX allows
// in a handler, and mmap. mmap is not on POSIX's list, but on Linux it is one system call with no
// lock or allocation in the C library, and no other call can replace a page; the guard is Linux
// only.
//
// For whoever adds a crash reporter:
// - Install its SIGBUS handler at start, before any file is mapped: the guard then keeps it as
//   the previous action and passes it every SIGBUS outside a mapped file.
// - If it must be installed later (it then replaces the guard), its handler must call
//   `MendLostPage` first and return at once when that returns true: the fault was a lost page
//   of a mapped file, now mended, and not a crash.
// - It must not restore SIGBUS to the default while files are mapped.

#include <csignal>
#include <cstddef>
#include <cstdint>

namespace LostPageGuard {

inline constexpr int kSlots = 64;
inline constexpr std::uintptr_t kNoLostPage = UINTPTR_MAX;

// Watches the `length` bytes from `begin` (on a page boundary), installing the handler the first
// time. Returns the watch's slot, or -1 when every slot is in use.
int Watch(const void* begin, std::size_t length);
// Stops watching the slot's range; called before the range is unmapped.
void Release(int slot);
// The address of the first page of the slot's range replaced by zeros; kNoLostPage when none.
std::uintptr_t FirstLostPage(int slot);

// Mends a SIGBUS at a watched address with a page of zeros and returns true; returns false,
// changing nothing, for any other address. Async-signal-safe: for a crash reporter's handler.
bool MendLostPage(const siginfo_t* info);

}  // namespace LostPageGuard
