/*
 * Checks the tree of red point nodes and the badges that show their state. A node is lit by its
 * own condition or by a lit child; an event a node listens to makes it evaluate again, and the
 * change travels up through its ancestors to the badges bound to them. Events are queued by Fire
 * and take effect in Update, so the tests look at the badges on both sides of that call.
 */
#include "framework/RedPointData.h"

#include <gtest/gtest.h>

#include <memory>

namespace Varnok {
namespace {

// Two separate event types, so that a test can fire one the node listens to and one it does not.
struct ItemBoughtEventArgs : engine::Event<ItemBoughtEventArgs> {
    int itemId = 0;
};
struct CoinChangedEventArgs : engine::Event<CoinChangedEventArgs> {
    int coins = 0;
};

class RedPointDataTest : public ::testing::Test {
protected:
    // Subscriptions can outlive their node, as the last test shows, so the service is shut down
    // explicitly after each test.
    void TearDown() override { events_.Shutdown(); }

    // A condition that reads a flag and counts how often it is asked.
    RedPointData::CheckFunc Flag(const bool& flag, int& calls) {
        // Both variables are captured by reference: a test changes the flag later and the node
        // sees it, but the variables must live as long as the condition may be called.
        return [&flag, &calls] {
            ++calls;
            return flag;
        };
    }
    UIRedPoint& Badge(engine::Node& root, const std::string& name) {
        engine::Node& holder = root.AddChild(name);
        auto& badge = holder.Add<UIRedPoint>();
        // The dot is a child of the badge's own node, so hiding it does not deactivate the node
        // that carries the badge. It starts active, which means a badge shows until its first
        // refresh.
        badge.redPointObj = &holder.AddChild("dot");
        return badge;
    }
    static bool Shown(const UIRedPoint& badge) { return badge.redPointObj->ActiveSelf(); }

    engine::EventService events_;
    engine::Node root_{"root"};
};

TEST_F(RedPointDataTest, ANodeIsLitByItsConditionOrByAnyChild) {
    auto empty = RedPointData::Create(events_, nullptr);
    // With neither a condition nor children there is nothing to light the node.
    EXPECT_FALSE(empty->IsRedPointActive());

    bool first = false, second = false;
    int firstCalls = 0, secondCalls = 0;
    auto parent = RedPointData::Create(events_, nullptr);
    parent->AddChildRedPoint(RedPointData::Create(events_, Flag(first, firstCalls)));
    parent->AddChildRedPoint(RedPointData::Create(events_, Flag(second, secondCalls)));
    EXPECT_FALSE(parent->IsRedPointActive());
    second = true;
    EXPECT_TRUE(parent->IsRedPointActive());
    // The conditions run again on every question, children in order up to the first lit one.
    first = true;
    firstCalls = secondCalls = 0;
    EXPECT_TRUE(parent->IsRedPointActive());
    EXPECT_TRUE(parent->IsRedPointActive());
    // Two questions give two calls of the first condition and none of the second, because the
    // search stops at the first lit child.
    EXPECT_EQ(firstCalls, 2);
    EXPECT_EQ(secondCalls, 0);
    // A node's own condition is enough, whatever its children say.
    bool own = true;
    int ownCalls = 0;
    auto lone = RedPointData::Create(events_, Flag(own, ownCalls));
    lone->AddChildRedPoint(RedPointData::Create(events_, nullptr));
    EXPECT_TRUE(lone->IsRedPointActive());
    // IsActive returns the stored state, while IsRedPointActive works it out anew; here nothing
    // but creation has set the stored one.
    EXPECT_TRUE(lone->IsActive());  // computed once at creation
}

TEST_F(RedPointDataTest, ALeafEventLightsEveryAncestorInTheSameDispatch) {
    bool canBuy = false;
    int calls = 0;
    auto root = RedPointData::Create(events_, nullptr);
    RedPointData& tab = root->AddChildRedPoint(RedPointData::Create(events_, nullptr));
    // The leaf alone names an event. Its ancestors have no condition and no subscription, so any
    // change in their badges must have come up from the leaf.
    RedPointData& item =
        tab.AddChildRedPoint(RedPointData::Create(events_, Flag(canBuy, calls), {ItemBoughtEventArgs::EventId()}));
    UIRedPoint* badges[] = {&Badge(root_, "root"), &Badge(root_, "tab"), &Badge(root_, "item")};
    RedPointData* nodes[] = {root.get(), &tab, &item};
    for (int i = 0; i < 3; ++i) {
        badges[i]->BindRedPointData(*nodes[i]);
        badges[i]->RefreshActive();
        EXPECT_FALSE(Shown(*badges[i]));
    }

    canBuy = true;
    // The condition is already true here, but without a matching event nobody evaluates it, so the
    // badges stay dark.
    events_.Fire(nullptr, CoinChangedEventArgs::Create(5));  // not one of the leaf's events
    events_.Update();
    for (UIRedPoint* badge : badges) EXPECT_FALSE(Shown(*badge));

    events_.Fire(nullptr, ItemBoughtEventArgs::Create(7));
    for (UIRedPoint* badge : badges) EXPECT_FALSE(Shown(*badge));  // nothing before delivery
    events_.Update();
    for (UIRedPoint* badge : badges) EXPECT_TRUE(Shown(*badge));
    EXPECT_TRUE(root->IsActive());

    // Going dark takes the same path: the ancestors must evaluate again rather than just pass on a
    // lit state.
    canBuy = false;
    events_.Fire(nullptr, ItemBoughtEventArgs::Create(7));
    events_.Update();
    for (UIRedPoint* badge : badges) EXPECT_FALSE(Shown(*badge));
    EXPECT_FALSE(tab.IsActive());
}

TEST_F(RedPointDataTest, BadgesWithoutANodeAndBadgesBoundTwice) {
    UIRedPoint& loose = Badge(root_, "loose");
    EXPECT_TRUE(Shown(loose));
    // A badge bound to no node hides its dot on refresh.
    loose.RefreshActive();
    EXPECT_FALSE(Shown(loose));

    bool lit = true;
    int calls = 0;
    auto node = RedPointData::Create(events_, Flag(lit, calls));
    UIRedPoint& twice = Badge(root_, "twice");
    twice.BindRedPointData(*node);
    twice.BindRedPointData(*node);
    // Binding does not remove duplicates: the same badge is held twice and refreshed twice, and
    // each refresh asks the condition again.
    EXPECT_EQ(node->BoundCount(), 2u);
    calls = 0;
    node->SetActive(true);
    EXPECT_EQ(calls, 2);  // each entry refreshes the badge
    // Removes one entry, not both, so each bind needs its own unbind.
    node->UnBindUIRedPoint(twice);
    EXPECT_EQ(node->BoundCount(), 1u);
    calls = 0;
    node->SetActive(true);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Shown(twice));
    // Unbinding from the badge's side also forgets the node, so a later refresh hides it.
    twice.UnBindRedPointData(*node);
    EXPECT_EQ(node->BoundCount(), 0u);
    EXPECT_EQ(twice.GetRedPointData(), nullptr);
    twice.RefreshActive();
    EXPECT_FALSE(Shown(twice));
}

TEST_F(RedPointDataTest, AReplacedTreeKeepsItsSubscriptionsButDoesNothing) {
    bool lit = true;
    int calls = 0;
    auto node = RedPointData::Create(events_, Flag(lit, calls),
                                     {ItemBoughtEventArgs::EventId(), ItemBoughtEventArgs::EventId()});
    // The event is listed twice, but the node subscribes once, so one event does not evaluate it
    // twice.
    EXPECT_EQ(events_.Count(ItemBoughtEventArgs::EventId()), 1u);
    node.reset();
    calls = 0;
    events_.Fire(nullptr, ItemBoughtEventArgs::Create(1));
    events_.Update();
    // The subscription is still there after the node is gone, but its handler finds no node and
    // does not call the condition.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(events_.Count(ItemBoughtEventArgs::EventId()), 1u);
}

}  // namespace
}  // namespace Varnok
