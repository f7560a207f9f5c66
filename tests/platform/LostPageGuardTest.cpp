// The SIGBUS guard: a fault in a watched range is mended in place, and any other fault goes to
// the handler that was there before the guard.

#include "platform/LostPageGuard.h"

#include <QTemporaryFile>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Two pages of a file mapped and then cut from under the mapping: both are lost.
const char* MapLostPages(QTemporaryFile& file) {
    const long page = ::sysconf(_SC_PAGESIZE);
    if (!file.open() || file.write(QByteArray(2 * page, 'x')) != 2 * page || !file.flush()) return nullptr;
    void* base = ::mmap(nullptr, static_cast<size_t>(2 * page), PROT_READ, MAP_SHARED, file.handle(), 0);
    if (base == MAP_FAILED || ::ftruncate(file.handle(), 0) != 0) return nullptr;
    return static_cast<const char*>(base);
}

siginfo_t FaultAt(const void* address) {
    siginfo_t info{};
    info.si_signo = SIGBUS;
    info.si_addr = const_cast<void*>(address);
    return info;
}

}  // namespace

// As a crash reporter's handler calls it: a watched address is mended and noted, any other
// address is left alone.
TEST(LostPageGuard, MendsOnlyWatchedAddresses) {
    QTemporaryFile file;
    const char* lost = MapLostPages(file);
    ASSERT_TRUE(lost);
    const long page = ::sysconf(_SC_PAGESIZE);
    const int slot = LostPageGuard::Watch(lost, static_cast<size_t>(page));  // the first page only
    ASSERT_GE(slot, 0);
    EXPECT_EQ(LostPageGuard::FirstLostPage(slot), LostPageGuard::kNoLostPage);

    const siginfo_t outside = FaultAt(lost + page + 1);
    EXPECT_FALSE(LostPageGuard::MendLostPage(&outside));
    EXPECT_EQ(LostPageGuard::FirstLostPage(slot), LostPageGuard::kNoLostPage);

    const siginfo_t inside = FaultAt(lost + 10);
    EXPECT_TRUE(LostPageGuard::MendLostPage(&inside));
    EXPECT_EQ(LostPageGuard::FirstLostPage(slot), reinterpret_cast<std::uintptr_t>(lost));
    EXPECT_EQ(lost[10], '\0');

    LostPageGuard::Release(slot);
    ::munmap(const_cast<char*>(lost), static_cast<size_t>(2 * page));
}

// A handler installed before the guard (a crash reporter's) still receives every SIGBUS outside
// a watched range.
TEST(LostPageGuardDeathTest, PassesOtherFaultsToTheHandlerBeforeIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, the guard not yet installed
    EXPECT_EXIT(
        {
            struct sigaction before {};
            before.sa_handler = [](int) { ::_exit(42); };
            sigemptyset(&before.sa_mask);
            ::sigaction(SIGBUS, &before, nullptr);
            static const char watched[1] = {};
            const int slot = LostPageGuard::Watch(watched, 1);  // installs the guard
            QTemporaryFile file;
            const char* lost = MapLostPages(file);
            if (slot < 0 || !lost) ::_exit(1);
            [[maybe_unused]] volatile char touched = lost[0];
            ::_exit(0);
        },
        testing::ExitedWithCode(42), "");
}
