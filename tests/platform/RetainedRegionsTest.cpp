// The mappings kept for large buffers: which kept region serves a request, what goes back to the
// system past the limit, and that a request none can serve gives everything back first.

#include "platform/RetainedRegions.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t kUnit = std::size_t{2} << 20;
constexpr std::uintptr_t kA = 0x100000000, kB = 0x200000000, kC = 0x300000000;

using TReleased = std::vector<std::pair<std::uintptr_t, std::size_t>>;

// Regions of whole units, at addresses no test touches; what goes back is recorded.
struct Regions {
    explicit Regions(std::size_t limitUnits)
        : kept(limitUnits * kUnit, kUnit,
               [this](std::uintptr_t start, std::size_t length) { released.emplace_back(start, length); }) {}
    TReleased released;
    TRetainedRegions kept;
};

}  // namespace

TEST(RetainedRegions, ARequestIsCutFromTheSmallestRegionThatHoldsIt) {
    Regions regions(64);
    EXPECT_EQ(regions.kept.Take(kUnit), 0u) << "nothing kept yet";
    regions.kept.Keep(kA, 10 * kUnit);
    regions.kept.Keep(kB, 4 * kUnit);
    regions.kept.Keep(kC, 6 * kUnit);
    EXPECT_EQ(regions.kept.Take(3 * kUnit), kB);
    EXPECT_EQ(regions.kept.Take(kUnit), kB + 3 * kUnit) << "the rest of the region cut before";
    EXPECT_EQ(regions.kept.Take(6 * kUnit), kC) << "a region taken whole";
    EXPECT_EQ(regions.kept.Take(7 * kUnit), kA);
    EXPECT_EQ(regions.kept.Kept(), 3 * kUnit);
    EXPECT_TRUE(regions.released.empty());
}

// Before a request none can serve is mapped afresh, the smallest go back until what stays and the
// request fit within the limit.
TEST(RetainedRegions, ARequestNoneCanServeMakesRoomForItselfWithinTheLimit) {
    Regions regions(10);
    regions.kept.Keep(kA, 4 * kUnit);
    regions.kept.Keep(kB, 2 * kUnit);
    regions.kept.Keep(kC, 3 * kUnit);
    EXPECT_EQ(regions.kept.Take(5 * kUnit), 0u);
    EXPECT_EQ(regions.released, (TReleased{{kB, 2 * kUnit}, {kC, 3 * kUnit}}));
    EXPECT_EQ(regions.kept.Kept(), 4 * kUnit);
    EXPECT_EQ(regions.kept.Take(4 * kUnit), kA) << "the largest stays for the next request";

    regions.kept.Keep(kA, 4 * kUnit);
    EXPECT_EQ(regions.kept.Take(5 * kUnit), 0u) << "fits beside what is kept";
    EXPECT_EQ(regions.kept.Kept(), 4 * kUnit);
    EXPECT_EQ(regions.kept.Take(12 * kUnit), 0u) << "larger than the limit: everything goes back";
    EXPECT_EQ(regions.kept.Kept(), 0u);
}

// Past the limit the smallest regions go back whole, then the end of the largest: what stays is
// in pieces as large as may be.
TEST(RetainedRegions, PastTheLimitTheSmallGoBackThenTheEndOfTheLargest) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::uintptr_t, std::size_t>> kept;  // in units
        TReleased released;                                        // in bytes
        std::size_t keptAfter;                                     // in units
    } cases[] = {
        {"under the limit", {{kA, 4}, {kB, 6}}, {}, 10},
        {"the smallest whole, then the end of the largest",
         {{kA, 3}, {kB, 2}, {kC, 8}},
         {{kB, 2 * kUnit}, {kC + 7 * kUnit, kUnit}},
         10},
        {"one region larger than the limit", {{kA, 25}}, {{kA + 10 * kUnit, 15 * kUnit}}, 10},
        {"a large region after small ones",
         {{kA, 2}, {kB, 3}, {kC, 40}},
         {{kA, 2 * kUnit}, {kB, 3 * kUnit}, {kC + 10 * kUnit, 30 * kUnit}},
         10},
    };
    for (const Case& c : cases) {
        Regions regions(10);
        for (const auto& [start, units] : c.kept) regions.kept.Keep(start, units * kUnit);
        EXPECT_EQ(regions.released, c.released) << c.name;
        EXPECT_EQ(regions.kept.Kept(), c.keptAfter * kUnit) << c.name;
    }
    // What stays of a large region serves a request as large as the limit.
    Regions regions(10);
    regions.kept.Keep(kA, 2 * kUnit);
    regions.kept.Keep(kC, 40 * kUnit);
    EXPECT_EQ(regions.kept.Take(10 * kUnit), kC);
}

TEST(RetainedRegions, EverythingKeptGoesBackWithThem) {
    TReleased released;
    {
        TRetainedRegions kept(8 * kUnit, kUnit,
                              [&](std::uintptr_t start, std::size_t length) { released.emplace_back(start, length); });
        kept.Keep(kA, kUnit);
        kept.Keep(kB, 2 * kUnit);
    }
    EXPECT_EQ(released, (TReleased{{kA, kUnit}, {kB, 2 * kUnit}}));
}

TEST(RetainedRegions, ARegionGivenBackBesideAKeptOneJoinsIt) {
    // A large region cut up by smaller requests is whole again once they come back, in any order.
    Regions regions(64);
    regions.kept.Keep(kA, 20 * kUnit);
    const std::uintptr_t first = regions.kept.Take(6 * kUnit);
    const std::uintptr_t second = regions.kept.Take(6 * kUnit);
    ASSERT_EQ(first, kA);
    ASSERT_EQ(second, kA + 6 * kUnit);
    regions.kept.Keep(second, 6 * kUnit);  // joins what follows it
    EXPECT_EQ(regions.kept.Regions(), 1u);
    regions.kept.Keep(kB, 2 * kUnit);     // apart from the others
    regions.kept.Keep(first, 6 * kUnit);  // joins what follows it
    EXPECT_EQ(regions.kept.Regions(), 2u);
    EXPECT_EQ(regions.kept.Take(20 * kUnit), kA) << "the whole region serves a request as large";
    // Given back between two kept regions, a region joins both.
    regions.kept.Keep(kA, 5 * kUnit);
    regions.kept.Keep(kA + 10 * kUnit, 10 * kUnit);
    regions.kept.Keep(kA + 5 * kUnit, 5 * kUnit);
    EXPECT_EQ(regions.kept.Regions(), 2u);
    EXPECT_EQ(regions.kept.Kept(), 22 * kUnit);
    EXPECT_EQ(regions.kept.Take(20 * kUnit), kA);
    EXPECT_TRUE(regions.released.empty());
}
