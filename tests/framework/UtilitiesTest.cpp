/*
 * Tests four static helpers: random draws, the registry of types by name, the signal hub and the
 * layout refresh of a node tree. The random and message tests share static state, so their
 * fixtures install a seeded generator before each test and clear up afterwards. Random results are
 * checked through what stays true in any order, such as sorted contents or the set of values seen.
 * Message and layout tests record calls in a string or list, so that the order of the calls is
 * checked as well as their number.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/MessageUtility.h"
#include "framework/RandomUtility.h"
#include "framework/TypeUtility.h"
#include "framework/UIUtility.h"

namespace Varnok {
namespace {

class RandomUtilityTest : public ::testing::Test {
protected:
    // The fixed seed makes every run draw the same numbers, so the checks on sets of values cannot
    // fail by chance from run to run.
    void SetUp() override { RandomUtility::SetRandom(std::make_shared<engine::Random>(42)); }
    void TearDown() override { RandomUtility::SetRandom(nullptr); }
};

std::vector<int> Sorted(std::vector<int> values) {
    std::sort(values.begin(), values.end());
    return values;
}

// Each of the m slots gets n / m and the remainder goes out one apiece to random slots: 10 over 3
// gives 3, 3, 3 and one extra. The counts are sorted before comparing because the slots vary.
// Nothing to share, no slots or a negative n gives an empty list.
TEST_F(RandomUtilityTest, DistributeSplitsEvenlyAndScattersTheRemainder) {
    struct Case {
        int n, m;
        std::vector<int> counts;
    } cases[] = {
        {10, 3, {3, 3, 4}},   {2, 5, {0, 0, 0, 1, 1}},
        {4, 4, {1, 1, 1, 1}}, {7, 2, {3, 4}},
        {9, 3, {3, 3, 3}},    {0, 3, {}},
        {3, 0, {}},           {-1, 2, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sorted(RandomUtility::DistributeN2M(c.n, c.m)), c.counts) << c.n << "/" << c.m;
    std::set<std::size_t> slotsOfTheExtra;
    // Find gives the index of the slot holding the 4; over 60 draws all three slots must have had
    // it at least once.
    for (int draw = 0; draw < 60; ++draw) {
        std::vector<int> counts = RandomUtility::DistributeN2M(10, 3);
        slotsOfTheExtra.insert(std::size_t(std::find(counts.begin(), counts.end(), 4) - counts.begin()));
    }
    EXPECT_EQ(slotsOfTheExtra.size(), 3u);
}

TEST_F(RandomUtilityTest, DrawsStayInTheirRangesAndFollowTheSeed) {
    std::set<int> seen;
    for (int draw = 0; draw < 200; ++draw) {
        // The upper bound is exclusive, so the range 5 to 6 holds only 5 and -1 to 2 holds three
        // values.
        EXPECT_EQ(RandomUtility::RandomInt(5, 6), 5);
        int value = RandomUtility::RandomInt(-1, 2);
        EXPECT_TRUE(value >= -1 && value < 2) << value;
        seen.insert(value);
        float f = RandomUtility::RandomFloat(1.0f, 2.0f);
        // Unlike the integer draw, the float draw may return its upper bound.
        EXPECT_TRUE(f >= 1.0f && f <= 2.0f) << f;
    }
    EXPECT_EQ(seen, (std::set<int>{-1, 0, 1}));
    EXPECT_EQ(RandomUtility::RandomFloat(2.0f, 2.0f), 2.0f);

    std::vector<int> original{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> first = original, second = original;
    RandomUtility::SetRandom(std::make_shared<engine::Random>(7));
    RandomUtility::ShuffleList(first);
    // A new generator with the same seed is needed here: the first shuffle has already advanced
    // the other one, and carrying on with it would give a different sequence.
    RandomUtility::SetRandom(std::make_shared<engine::Random>(7));
    RandomUtility::ShuffleList(second);
    EXPECT_EQ(first, second);
    // Holds because seed 7 does not happen to leave the list as it was; another seed could in
    // principle do so.
    EXPECT_NE(first, original);
    EXPECT_EQ(Sorted(first), original);
    std::vector<int> empty, one{9};
    RandomUtility::ShuffleList(empty);
    RandomUtility::ShuffleList(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{9});
}

struct GuideFormBase {
    // Create hands out a unique_ptr to this base, which deletes the derived object through it, so
    // the destructor must be virtual.
    virtual ~GuideFormBase() = default;
    virtual std::string Name() const = 0;
};
struct GuideArrowForm : GuideFormBase {
    std::string Name() const override { return "arrow"; }
};

TEST(TypeUtilityTest, NamesResolveInTheRootNamespace) {
    EXPECT_EQ(TypeUtility::GetEntitFullTypeName("UIGuideForm"), "Varnok.UIGuideForm");
    EXPECT_EQ(TypeUtility::GetEntitFullTypeName("Varnok.UIGuideForm"), "Varnok.UIGuideForm");
    // An empty name gets no prefix, and the lookup of "" below finds nothing.
    EXPECT_EQ(TypeUtility::GetEntitFullTypeName(""), "");

    TypeUtility::Register<GuideArrowForm, GuideFormBase>("GuideArrowForm");
    const RegisteredType* type = TypeUtility::GetEntityType("GuideArrowForm");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->fullName, "Varnok.GuideArrowForm");
    EXPECT_EQ(type->type, std::type_index(typeid(GuideArrowForm)));
    // Short and full name lead to the same entry, so the pointers are equal.
    EXPECT_EQ(TypeUtility::GetEntityType("Varnok.GuideArrowForm"), type);
    EXPECT_EQ(TypeUtility::GetEntityType(""), nullptr);
    EXPECT_EQ(TypeUtility::GetEntityType("GuideMissingForm"), nullptr);

    std::unique_ptr<GuideFormBase> made = TypeUtility::Create<GuideFormBase>("GuideArrowForm");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Name(), "arrow");
    EXPECT_EQ(TypeUtility::Create<GuideArrowForm>("GuideArrowForm"), nullptr);  // registered as the base
}

class MessageUtilityTest : public ::testing::Test {
protected:
    // The callbacks capture the fixture and the hub is static, so they must be gone before the
    // fixture is destroyed.
    void TearDown() override { MessageUtility::Clear(); }
    MessageCallback Note(const std::string& text) {
        return [this, text] { log_ += text; };
    }
    std::string log_;
};

TEST_F(MessageUtilityTest, SignalsCallTheirListenersInOrder) {
    MessageCallback a = Note("a"), b = Note("b"), c = Note("c");
    MessageUtility::AddListener(5, a);
    MessageUtility::AddListener(5, b, "second");
    MessageUtility::AddListener(5, c);
    MessageUtility::AddListener(6, a);
    MessageUtility::SendEvent(5);
    EXPECT_EQ(log_, "abc");

    MessageUtility::RemoveListener(5, std::string_view("second"));
    MessageUtility::RemoveListener(5, std::string_view("unknown"));
    // Removes a from signal 5 only; its registration on signal 6 stays, which gives the "a" in
    // "ca".
    MessageUtility::RemoveListener(5, a);
    MessageUtility::RemoveListener(7, a);  // a signal without a list
    log_.clear();
    MessageUtility::SendEvent(5);
    MessageUtility::SendEvent(6);
    EXPECT_EQ(log_, "ca");

    // The key entry stays: the id still removes b after it was added again.
    MessageUtility::AddListener(5, b);
    MessageUtility::RemoveListener(5, std::string_view("second"));
    // Only c is left on signal 5.
    EXPECT_EQ(MessageUtility::ListenerCount(5), 1u);

    MessageUtility::AddListener(0, a);
    log_.clear();
    // Signal 0 reaches no listener, even though one was just added for it.
    MessageUtility::SendEvent(0);
    EXPECT_EQ(log_, "");
}

TEST_F(MessageUtilityTest, AListenerMayRemoveItselfWhileTheSignalRuns) {
    MessageCallback once;
    // The lambda captures the variable by reference, so when it runs it finds the finished
    // callback, the same one that was added, and can remove it.
    once = MessageCallback([this, &once] {
        log_ += "once ";
        MessageUtility::RemoveListener(9, once);
    });
    MessageUtility::AddListener(9, once);
    MessageUtility::AddListener(9, Note("always "));
    // The list shrinks during this call, yet the listener after the removed one must still be
    // called; the second send then reaches only that one.
    MessageUtility::SendEvent(9);
    MessageUtility::SendEvent(9);
    EXPECT_EQ(log_, "once always always ");
}

TEST(UIUtilityTest, ChildrenRebuildBeforeTheirParentsAndSwitchedOffWidgetsAreSkipped) {
    engine::Node root("panel");
    engine::Node& list = root.AddChild("list");
    list.AddChild("row1");
    list.AddChild("row2");
    engine::Node& hidden = root.AddChild("hidden");
    hidden.AddChild("inner");
    hidden.SetActive(false);
    root.AddChild("footer");

    std::vector<std::string> order;
    auto rebuild = [&](engine::Node& node) { order.push_back(node.Name()); };
    UIUtility::RefreshContentFitters(&root, rebuild);
    // Depth first, children before parents: a parent that fits its content needs the children's
    // sizes settled first. The whole subtree of the hidden node is left out, including its active
    // child.
    EXPECT_EQ(order, (std::vector<std::string>{"row1", "row2", "list", "footer", "panel"}));

    order.clear();
    UIUtility::RefreshContentFitter(&hidden, rebuild);
    UIUtility::RefreshContentFitter(nullptr, rebuild);
    EXPECT_TRUE(order.empty());
}

}  // namespace
}  // namespace Varnok
