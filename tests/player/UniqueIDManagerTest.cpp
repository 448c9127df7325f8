/*
 * Checks an id allocator that hands out the lowest free id, marks it in the caller's set, and
 * throws once 0 to maxID - 1 are all taken. The set carries the state from call to call.
 */
#include <gtest/gtest.h>

#include "player/Goods.h"

using namespace Varnok;

TEST(UniqueIDManagerTest, TheSmallestFreeIdComesFirst) {
    engine::OrderedSet<int> used{0, 1, 3};
    EXPECT_EQ(UniqueIDManager::GetNextID(used), 2);
    EXPECT_EQ(UniqueIDManager::GetNextID(used), 4);

    UniqueIDManager::ReleaseID(used, 7);  // not used: nothing changes
    EXPECT_EQ(used, (engine::OrderedSet<int>{0, 1, 3, 2, 4}));
    UniqueIDManager::ReleaseID(used, 1);
    EXPECT_EQ(UniqueIDManager::GetNextID(used), 1);
    // The released 1 has been refilled, so 0 to 4 are taken again.
    EXPECT_EQ(UniqueIDManager::GetNextID(used), 5);
}

TEST(UniqueIDManagerTest, NoIdIsMarkedWhenAllAreTaken) {
    engine::OrderedSet<int> used;
    for (int i = UniqueIDManager::maxID - 1; i >= 0; --i) used.insert(i);
    try {
        UniqueIDManager::GetNextID(used);
        FAIL() << "an id beyond the range was handed out";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "No available IDs left.");
    }
    // An id inserted before the throw would make this maxID + 1.
    EXPECT_EQ(used.size(), std::size_t(UniqueIDManager::maxID));
    UniqueIDManager::ReleaseID(used, 99998);
    // The released id is the only gap, so it must come back.
    EXPECT_EQ(UniqueIDManager::GetNextID(used), 99998);
}
