/*
 * Tests named, reusable objects handed out by pools that one manager owns. A test makes a pool
 * through the fixture's manager, registers cells that each point at a slot of one array, and then
 * spawns, returns or releases them. The cells write their hooks into a shared journal, which shows
 * what the pool did and in which order. Time moves only when a test calls Update on the manager,
 * so expiry and last use are exact.
 */
#include "engine/services/ObjectPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A pooled instance that logs its hooks; its target is a slot of the fixture's array.
struct Cell : PoolObject {
    // The cell keeps a reference to the journal, so the journal must outlive the pool that holds
    // the cell.
    Cell(std::string name, const void* target, std::vector<std::string>& journal)
        : PoolObject(std::move(name), target), journal(journal) {}
    std::vector<std::string>& journal;
    void OnSpawn() override { journal.push_back(Name() + ":spawn"); }
    void OnUnspawn() override { journal.push_back(Name() + ":unspawn"); }
    void Release(bool isShutdown) override { journal.push_back(Name() + (isShutdown ? ":shutdown" : ":release")); }
};

// Adds nothing to its base; it serves only as a second object class to ask for under a name
// already taken by Cell.
struct Other : PoolObject {
    using PoolObject::PoolObject;
};

class ObjectPoolTest : public ::testing::Test {
protected:
    // The slot must be 0 to 7. Its address is what identifies the object later; the int stored
    // there is never read.
    std::unique_ptr<Cell> Make(const std::string& name, int slot) {
        return std::make_unique<Cell>(name, &targets[slot], journal);
    }
    int targets[8] = {};
    // Declared before the manager, so it is destroyed after it, and hooks that run during teardown
    // still have a journal to write to.
    std::vector<std::string> journal;
    ObjectPoolManager pools;
};

}  // namespace

TEST_F(ObjectPoolTest, SingleSpawnHandsAnObjectOutOnceUntilItReturns) {
    ObjectPool<Cell>& pool = pools.CreateSingleSpawnObjectPool<Cell>("cells");
    // The last argument registers the object as already handed out. That logs a spawn too, which
    // is why the journal below starts with two spawns before the first return.
    pool.Register(Make("row", 0), true);
    pool.Register(Make("row", 1), false);
    EXPECT_EQ(pool.Spawn("row")->Target(), &targets[1]) << "the free one";
    EXPECT_EQ(pool.Spawn("row"), nullptr) << "both are out";
    EXPECT_FALSE(pool.CanSpawn("row"));
    EXPECT_EQ(pool.Spawn("tab"), nullptr) << "matched by name";

    // Two objects share the name "row", so the return goes by target address, which tells them
    // apart.
    pool.Unspawn(&targets[0]);
    Cell* again = pool.Spawn("row");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Target(), &targets[0]);
    EXPECT_EQ(journal, (std::vector<std::string>{"row:spawn", "row:spawn", "row:unspawn", "row:spawn"}));

    // A target that was never registered gives invalid_argument, while a known object that is
    // already back gives logic_error.
    EXPECT_THROW(pool.Unspawn(&targets[5]), std::invalid_argument);
    pool.Unspawn(*again);
    EXPECT_THROW(pool.Unspawn(&targets[0]), std::logic_error) << "not out any more";

    ObjectPool<Cell>& shared = pools.CreateMultiSpawnObjectPool<Cell>("shared");
    shared.Register(Make("icon", 2), false);
    // With multi-spawn both calls return the same object and each raises its count, hence 2.
    EXPECT_EQ(shared.Spawn("icon"), shared.Spawn("icon"));
    EXPECT_EQ(shared.Get(&targets[2])->SpawnCount(), 2);
}

TEST_F(ObjectPoolTest, OverCapacityReleasesTheLowestPriorityIdleObjectsFirst) {
    ObjectPool<Cell>& pool = pools.CreateSingleSpawnObjectPool<Cell>("cells", ObjectPoolBase::kNever, 4);
    for (int i = 0; i < 4; ++i) pool.Register(Make("c" + std::to_string(i), i), false);
    pool.SetObjectPriority(&targets[0], 5);
    pool.SetObjectPriority(&targets[2], 5);
    pool.SetLocked(&targets[1], true);
    pool.Spawn("c3");
    // Drops the entry that spawning c3 left, so the journal holds only what the capacity change
    // causes.
    journal.clear();

    pool.SetCapacity(1);
    // c1 is locked and c3 is out, so only the two priority-5 objects can go.
    EXPECT_EQ(journal, (std::vector<std::string>{"c0:release", "c2:release"}));
    // Two objects remain although the capacity is 1: the limit never forces out a locked or
    // spawned object.
    EXPECT_EQ(pool.Count(), 2u);

    pool.SetLocked(&targets[1], false);
    pool.Unspawn(&targets[3]);  // leaves the pool over capacity, so the rule runs again
    EXPECT_EQ(pool.Count(), 1u);
}

TEST_F(ObjectPoolTest, EqualPrioritiesReleaseTheLeastRecentlyUsed) {
    ObjectPool<Cell>& pool = pools.CreateSingleSpawnObjectPool<Cell>("cells");
    for (int i = 0; i < 3; ++i) pool.Register(Make("c" + std::to_string(i), i), false);
    // Moves the clock on, so that the use of c0 gets a later time than the registration of all
    // three. Without it there would be no difference in age to choose by.
    pools.Update(0, 1.0f);
    pool.Spawn("c0");
    pool.Unspawn(&targets[0]);
    journal.clear();
    pool.SetCapacity(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"c1:release"})) << "c0 was used last, so it stays";
}

TEST_F(ObjectPoolTest, IdleObjectsExpireOnTheAutoReleaseTimer) {
    // The capacity of 100 is far above the two objects, so only idle time can release anything
    // here.
    ObjectPool<Cell>& pool = pools.CreateSingleSpawnObjectPool<Cell>("cells", 1.0f, 100, 5.0f);
    pool.Register(Make("idle", 0), false);
    pool.Register(Make("busy", 1), true);
    // Four steps reach 4 s, one short of the expiry time, so both stay. The two half steps after
    // them bring the total to exactly 5 s.
    for (int i = 0; i < 4; ++i) pools.Update(0, 1.0f);
    EXPECT_EQ(pool.Count(), 2u);
    pools.Update(0, 0.5f);
    pools.Update(0, 0.5f);
    EXPECT_EQ(pool.Count(), 1u) << "idle for 5 s";
    EXPECT_EQ(pool.Get(&targets[1])->Name(), "busy");
    // Until now "busy" was kept because it was out, however old it was. Once returned it can
    // expire like the other.
    pool.Unspawn(&targets[1]);
    for (int i = 0; i < 5; ++i) pools.Update(0, 1.0f);
    EXPECT_EQ(pool.Count(), 0u);
}

TEST_F(ObjectPoolTest, ManagerNamesPoolsAndShutsThemDown) {
    pools.CreateSingleSpawnObjectPool<Cell>("cells").Register(Make("a", 0), true);
    EXPECT_THROW(pools.CreateMultiSpawnObjectPool<Cell>("cells"), std::invalid_argument);
    EXPECT_NE(pools.GetObjectPool<Cell>("cells"), nullptr);
    // A pool is found by class and name together, so the right name with the wrong class yields
    // null.
    EXPECT_EQ(pools.GetObjectPool<Other>("cells"), nullptr) << "another object class";
    EXPECT_EQ(pools.GetObjectPool<Cell>("missing"), nullptr);
    EXPECT_THROW(pools.CreateSingleSpawnObjectPool<Cell>("bad", 1.0f, -1), std::invalid_argument);

    pools.Shutdown();
    // "a" was registered as handed out and never returned, yet shutdown releases it and passes
    // true to its hook.
    EXPECT_EQ(journal.back(), "a:shutdown") << "in use or not, everything goes at shutdown";
    EXPECT_EQ(pools.Count(), 0u);
}
