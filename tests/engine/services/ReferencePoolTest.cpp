/*
 * Tests a store of reusable records, kept per type and reached through static functions. Its
 * counters outlive a single test, so the tests trim first and the first one compares against a
 * snapshot. Records go out by Acquire or inside a handle from Take, and each test gives back all
 * it took, because the next one counts what is in use.
 */
#include "engine/services/ReferencePool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

struct ShowRequest : Reference {
    int itemId = 0;
    std::vector<int> path;
    // Clear raises this instead of resetting it, so it counts the releases over the record's whole
    // life.
    int clears = 0;
    void Clear() {
        itemId = 0;
        path.clear();  // kept in place: its capacity is reused by the next request
        ++clears;
    }
};

}  // namespace

TEST(ReferencePool, ReleasedRecordsAreClearedAndReused) {
    // Removes spare records left by earlier tests. With one left over, the first Acquire would
    // reuse it and the created count below would be too low.
    ReferencePool::Trim<ShowRequest>();
    ReferencePoolInfo start = ReferencePool::Info<ShowRequest>();
    ASSERT_EQ(start.unused, 0u);

    ShowRequest* a = ReferencePool::Acquire<ShowRequest>();
    ShowRequest* b = ReferencePool::Acquire<ShowRequest>();
    EXPECT_NE(a, b);
    a->itemId = 7;
    a->path = {1, 2, 3};
    ReferencePool::Release(a);
    // The record may still be read here because the pool keeps it allocated; only a trim would
    // free it.
    EXPECT_TRUE(a->InPool());
    EXPECT_EQ(a->itemId, 0);
    EXPECT_EQ(a->clears, 1);

    ShowRequest* c = ReferencePool::Acquire<ShowRequest>();
    EXPECT_EQ(c, a) << "the free record comes back instead of a new one";
    EXPECT_FALSE(c->InPool());
    EXPECT_GE(c->path.capacity(), 3u);

    ReferencePoolInfo now = ReferencePool::Info<ShowRequest>();
    // a and b were new and c reused a: 2 created, 3 acquired, 1 released, so 3 - 1 = 2 more in
    // use.
    EXPECT_EQ(now.created - start.created, 2u);
    EXPECT_EQ(now.acquired - start.acquired, 3u);
    EXPECT_EQ(now.released - start.released, 1u);
    EXPECT_EQ(now.inUse, start.inUse + 2);

    EXPECT_THROW(ReferencePool::Release<ShowRequest>(nullptr), std::invalid_argument);
    ReferencePool::Release(b);
    EXPECT_THROW(ReferencePool::Release(b), std::logic_error);
    // c is the same record as a, so this is the last one out, and the next test can expect exactly
    // one in use.
    ReferencePool::Release(c);
}

TEST(ReferencePool, PooledHandlesReturnTheirRecordAndTrimKeepsThoseInUse) {
    ReferencePool::Trim<ShowRequest>();
    ShowRequest* kept = ReferencePool::Acquire<ShowRequest>();
    ShowRequest* seen = nullptr;
    {
        Pooled<ShowRequest> request = ReferencePool::Take<ShowRequest>();
        // A plain pointer that outlives both handles. It is valid until the Trim below frees the
        // spare record and must not be read after that.
        seen = request.Get();
        Pooled<ShowRequest> moved = std::move(request);
        // What a handle is once moved from is part of its contract.
        EXPECT_FALSE(request);  // NOLINT(bugprone-use-after-move)
        EXPECT_EQ(moved.Get(), seen);
        EXPECT_FALSE(seen->InPool());
    }
    EXPECT_TRUE(seen->InPool()) << "returned once, by the handle that held it last";
    EXPECT_EQ(ReferencePool::Info<ShowRequest>().unused, 1u);

    ReferencePool::Trim<ShowRequest>();
    EXPECT_EQ(ReferencePool::Info<ShowRequest>().unused, 0u);
    kept->itemId = 5;  // still valid after the trim
    EXPECT_EQ(ReferencePool::Info<ShowRequest>().inUse, 1u);
    ReferencePool::Release(kept);
}
