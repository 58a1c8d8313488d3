#include <gtest/gtest.h>

#include "engine/core/BlockPool.h"

namespace eq {
namespace {

#ifdef __SANITIZE_ADDRESS__
// The pools stay on under the address sanitizer: a kept block is still checked while free and past the
// size it was asked for, and goes out again only after every other free block of its size.
TEST(BlockPoolTest, UnderTheAddressSanitizerFreedBlocksAndSpareRoomAreCaughtAndFirstFreedGoesFirst) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    static BlockPool pool;  // as the game's pools do, it keeps its blocks to the end
    auto* freed = static_cast<volatile char*>(pool.Allocate(24));
    pool.Free(const_cast<char*>(freed));
    EXPECT_DEATH(freed[0] = 1, "use-after-poison");

    auto* block = static_cast<volatile char*>(pool.Allocate(24));  // a 32-byte block
    block[23] = 1;
    EXPECT_DEATH(block[24] = 1, "use-after-poison");
    pool.Free(const_cast<char*>(block));

    void* first = pool.Allocate(24);
    void* second = pool.Allocate(24);
    pool.Free(first);
    pool.Free(second);
    void* again = pool.Allocate(24);
    void* thenAgain = pool.Allocate(24);
    EXPECT_EQ(again, first) << "first freed, first out";
    EXPECT_EQ(thenAgain, second);
    pool.Free(again);
    pool.Free(thenAgain);
}
#endif

}  // namespace
}  // namespace eq
