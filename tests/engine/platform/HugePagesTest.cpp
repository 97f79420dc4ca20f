#include <gtest/gtest.h>

#include "engine/platform/HugePages.h"

namespace engine {
namespace {

// The restart happens only for an empty answer's opposite: an answer of "" must mean "do not
// restart", or the program would restart itself for ever.
TEST(HugePages, AsksOnceAndKeepsThePlayersOwnTunables) {
    struct Case {
        const char* current;
        const char* kernel;
        const char* wanted;
    };
    const Case cases[] = {
        {"", "always [madvise] never\n", "glibc.malloc.hugetlb=1"},
        {"glibc.malloc.arena_max=2", "always [madvise] never\n", "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1"},
        // Set already, by the restart or by the player (even to 0): nothing more.
        {"glibc.malloc.hugetlb=1", "always [madvise] never\n", ""},
        {"glibc.malloc.arena_max=2:glibc.malloc.hugetlb=0", "always [madvise] never\n", ""},
        // The kernel gives them unasked, or never: a restart gains nothing.
        {"", "[always] madvise never\n", ""},
        {"", "always madvise [never]\n", ""},
        {"", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HugePages::TunablesToAdd(c.current, c.kernel), c.wanted) << c.current << " / " << c.kernel;
}

} // namespace
} // namespace engine
