/*
 * Pins down the order and address rules of the insertion-ordered containers. Entries are put in,
 * erased, overwritten and moved, then read back by iteration through Keys and compared with a
 * written-out order. Pointers taken before heavy changes are compared with the ones found later,
 * so a container that relocates its entries fails here. The tests share nothing and can run in any
 * order.
 */
#include "engine/core/OrderedMap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

template <class Map>
std::vector<typename Map::key_type> Keys(const Map& map) {
    // The order of the result is the map's own iteration order, which is what the callers compare;
    // sorting here would make those checks worthless.
    std::vector<typename Map::key_type> keys;
    for (const auto& [k, v] : map) keys.push_back(k);
    return keys;
}

}  // namespace

TEST(OrderedMap, KeepsInsertionOrderThroughEraseAndAssignment) {
    OrderedMap<std::string, int> map;
    int next = 0;
    // The values follow the insertion order: delta 0, alpha 1, charlie 2, bravo 3, echo 4.
    for (const char* k : {"delta", "alpha", "charlie", "bravo", "echo"}) map[k] = next++;
    map.erase("charlie");
    map.insert_or_assign("alpha", 100);                      // keeps its place
    EXPECT_FALSE(map.emplace("delta", 7).second);            // present: unchanged
    EXPECT_TRUE(map.insert_or_assign("foxtrot", 5).second);  // new: at the end
    map["charlie"] = 9;                                      // re-added after erase: at the end
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"delta", "alpha", "bravo", "echo", "foxtrot", "charlie"}));
    EXPECT_EQ(map.at("alpha"), 100);
    EXPECT_EQ(map.at("delta"), 0);
    EXPECT_EQ(map.front().first, "delta");
    EXPECT_EQ(map.back().second, 9);

    // Erasing while walking returns the next entry.
    for (auto it = map.begin(); it != map.end();) it = it->second % 2 == 1 ? map.erase(it) : std::next(it);
    // The values before the walk were 0, 100, 3, 4, 5 and 9, so the odd ones, bravo, foxtrot and
    // charlie, are gone.
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"delta", "alpha", "echo"}));
    EXPECT_EQ(map.erase("missing"), 0u);
    EXPECT_TRUE(map.find("bravo") == map.end());
    EXPECT_THROW(map.at("bravo"), std::out_of_range);

    map.MoveToBack("delta");
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"alpha", "echo", "delta"}));
}

TEST(OrderedMap, ValuesKeepTheirAddresses) {
    OrderedMap<int, std::string> map;
    map[1] = "one";
    std::string* one = &map[1];
    const char* chars = one->data();
    for (int i = 2; i < 5000; ++i) map[i] = std::to_string(i);  // many rehashes of the index
    for (int i = 2; i < 5000; i += 2) map.erase(i);
    EXPECT_EQ(one, map.Get(1));
    EXPECT_EQ(chars, map.Get(1)->data());
    EXPECT_EQ(*one, "one");

    // A move hands the same entries to the new map.
    OrderedMap<int, std::string> moved = std::move(map);
    EXPECT_EQ(moved.Get(1), one);
    // Keys 1 to 4999 went in and the 2499 even ones from 2 to 4998 were erased, which leaves 2500.
    EXPECT_EQ(moved.size(), 2500u);
    EXPECT_EQ(*moved.Get(4999), "4999");
}

TEST(OrderedMap, CopiesAreIndependentAndIndexTheirOwnEntries) {
    OrderedMap<int, int> a{{3, 30}, {1, 10}, {2, 20}};
    OrderedMap<int, int> b = a;
    b[1] = 11;
    b.erase(3);
    EXPECT_EQ(a.at(1), 10);
    EXPECT_EQ(Keys(a), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(Keys(b), (std::vector<int>{1, 2}));
    EXPECT_NE(a.Get(2), b.Get(2));
    a = b;
    EXPECT_TRUE(a == b);
    *a.Get(2) = 99;
    EXPECT_EQ(b.at(2), 20) << "the copy's index must point into the copy";
}

TEST(OrderedMap, HoldsMoveOnlyValues) {
    OrderedMap<std::string, std::unique_ptr<int>> map;
    map.try_emplace("a", std::make_unique<int>(1));
    map.emplace("b", std::make_unique<int>(2));
    // The new int is allocated before the call, while the map still owns the old one, so the two
    // addresses must differ.
    int* first = map.at("a").get();
    map.insert_or_assign("a", std::make_unique<int>(3));
    EXPECT_NE(map.at("a").get(), first);
    EXPECT_EQ(*map.at("a"), 3);
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"a", "b"}));
}

TEST(OrderedSet, KeepsInsertionOrder) {
    OrderedSet<int> set{5, 3, 9};
    EXPECT_FALSE(set.insert(3));
    EXPECT_TRUE(set.insert(1));
    set.erase(5);
    EXPECT_TRUE(set.insert(5));
    std::vector<int> order(set.begin(), set.end());
    EXPECT_EQ(order, (std::vector<int>{3, 9, 1, 5}));
    EXPECT_TRUE(set.contains(9));
    EXPECT_FALSE(set.contains(7));
    EXPECT_EQ(set.front(), 3);
    EXPECT_EQ(set.back(), 5);
}
