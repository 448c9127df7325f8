// The reward fly-in in a running game: the landing events it owes are fired exactly once,
// whether the icons land or the form is closed early, and an empty list flies nothing.

#include <gtest/gtest.h>

#include "GameScreens.h"
#include "engine/ui/RectTransform.h"
#include "framework/events/ShopEvents.h"
#include "framework/forms/FormArguments.h"
#include "screens/LevelPlayerScene.h"
#include "screens/UIItemsFlyForm.h"
#include "services/ItemResourceData.h"

namespace Varnok::test {
namespace {

// Opens the fly form in a running game, advances time with Run, and compares the recorded events
// and counted sounds with what each mode owes. The main test runs every mode twice, once to its
// landing and once closed in flight, and expects the same events from both. The other tests cover
// the empty list, the point where ad tickets land and the point where claimed rewards start.
// Currency fills a descriptor field by field, so these tests need no reward catalogue.
std::shared_ptr<ItemResourceData> Currency(int id, int amount) {
    auto reward = std::make_shared<ItemResourceData>();
    reward->ItemType = int(EnumItemType::Currency);
    reward->Id = id;
    reward->Number = engine::BigInt(amount);
    reward->Atlas = "Icon";
    reward->Icon = id == 1 ? "icon_jinbi" : "icon_zuanshi";
    return reward;
}

class RewardFlyIn : public GameScreens {
protected:
    // Sums both landing sounds, so a test need not know which one a reward picks. Nothing here
    // resets the counts, so callers compare with a value taken beforehand.
    std::size_t LandingSounds() const { return audio->Count("effect_getcoin") + audio->Count("effect_getitem"); }
};

TEST_F(RewardFlyIn, EveryModeFiresItsLandingsOnceWhetherItLandsOrIsClosedEarly) {
    // Both recorders are subscribed once and serve all six runs, which is why each run empties
    // them first.
    auto& landed = Watch<UITempCurrencyRefreshEventArgs>();
    auto& piggy = Watch<ActivityPiggyBankAnimEventArgs>();
    struct Case {
        const char* name;
        // A factory rather than a ready parameter: each case opens the form twice, and the second
        // run must not see an object the first has already used.
        std::function<std::shared_ptr<UIItemsFlyParam>()> param;
        std::size_t landings;
        // The AddCount values in order of arrival. The whole vector is compared, so {25, 0} fails
        // on a swapped, missing or repeated event.
        std::vector<int> piggyCounts;
    };
    const Case cases[] = {
        {"single",
         [] {
             return UIItemsFlyParam::Create(Currency(1, 7), {375, 700, 0}, {}, false);
         },
         1,
         {}},
        {"list",
         [] {
             // Two descriptors owe two landing events, yet the sound check below still expects a
             // single sound for the whole list.
             return UIItemsFlyParam::Create({Currency(2, 3), Currency(1, 8)}, engine::Vec3{375, 700, 0});
         },
         2,
         {}},
        {"piggy bank", [] { return UIItemsFlyParam::CreateType3(25); }, 0, {25, 0}},
    };
    for (const Case& c : cases) {
        for (bool early : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (early ? ", closed early" : ", landing"));
            landed.events.clear();
            piggy.events.clear();
            const std::size_t soundsBefore = LandingSounds();
            ASSERT_NE(OpenForm(EnumUIForm::UIItemsFlyForm, std::any(c.param())), nullptr);
            // Stops while the icons are still in flight, so the close below really is an early
            // one. The later 2.5 s brings the total to 3.1 s, past the end of each mode.
            Run(0.6);
            EXPECT_TRUE(landed.events.empty()) << "nothing lands in the first second";
            if (early) CloseForm(EnumUIForm::UIItemsFlyForm);
            Run(2.5);
            EXPECT_EQ(Form(EnumUIForm::UIItemsFlyForm), nullptr);
            ASSERT_EQ(landed.size(), c.landings);
            for (const auto& e : landed.events) EXPECT_FALSE(e.IsTempActive);
            std::vector<int> counts;
            for (const auto& e : piggy.events) counts.push_back(e.AddCount);
            EXPECT_EQ(counts, c.piggyCounts);
            // Closing early still delivers the owed events but stays silent. The piggy bank owes
            // no currency landing and yet plays one sound when it runs to its end.
            EXPECT_EQ(LandingSounds() - soundsBefore, early ? 0u : 1u) << "the landing sound plays only on landing";
            EXPECT_EQ(Form(EnumUIForm::UIPiggyBankPopupForm), nullptr);
        }
    }
}

TEST_F(RewardFlyIn, AnEmptyListClosesAtOnceWithoutSoundOrEvent) {
    auto& landed = Watch<UITempCurrencyRefreshEventArgs>();
    const std::size_t soundsBefore = LandingSounds();
    OpenForm(EnumUIForm::UIItemsFlyForm, std::any(UIItemsFlyParam::Create({}, engine::Vec3{375, 700, 0})));
    // Two frames at 60 per second, about 0.03 s, which is too short for any flight to have
    // finished.
    Run(2.0 / 60);
    EXPECT_EQ(Form(EnumUIForm::UIItemsFlyForm), nullptr) << "closed without waiting for a sequence";
    // Keeps running after the close so that a late event or sound would still be caught.
    Run(2);
    EXPECT_EQ(landed.size(), 0u);
    EXPECT_EQ(LandingSounds(), soundsBefore);
}

TEST_F(RewardFlyIn, AdTicketsLandOnTheShownTicketCounterElseOnTheGivenPoint) {
    auto tickets = Currency(int(EnumCurrencyType::AdTicket), 2);
    ASSERT_NE(OpenForm(EnumUIForm::UIItemsFlyForm,
                       std::any(UIItemsFlyParam::Create(tickets, {375, 700, 0}, {120, 240, 0}, false))),
              nullptr);
    auto* fly = FormAs<UIItemsFlyForm>(EnumUIForm::UIItemsFlyForm);
    ASSERT_NE(fly, nullptr);
    // Only x and y of the given end point {120, 240, 0} are used.
    EXPECT_EQ(fly->GetEndPos(*tickets), (engine::Vec2{120, 240})) << "no counter shown: the given point";

    engine::Node* counter = fly->Find("fit_node");
    ASSERT_NE(counter, nullptr);
    // The counter is looked up by its tag, so tagging a node the form already has is enough to
    // stand for a shown counter.
    counter->SetTag("Ad Ticket");
    const engine::Rect r = counter->Get<engine::ui::RectTransform>()->CanvasRect();
    // The tagged node wins over the given point, and its centre is the target: a rectangle at x
    // 100 with width 40 would give 120.
    EXPECT_EQ(fly->GetEndPos(*tickets), (engine::Vec2{r.x + r.w / 2, r.y + r.h / 2}));
    EXPECT_EQ(fly->GetAdTicketEndPos({1, 2}), (engine::Vec2{r.x + r.w / 2, r.y + r.h / 2}));

    // Removing the tag brings the fallback point back, so the lookup has to happen on each call
    // and not be remembered.
    counter->SetTag("");
    EXPECT_EQ(fly->GetAdTicketEndPos({1, 2}), (engine::Vec2{1, 2}));
}

TEST_F(RewardFlyIn, ClaimedRewardsLeaveFromTheTappedWidgetElseFromTheScreensMiddle) {
    engine::Node* button = Visible("settings_btn");
    ASSERT_NE(button, nullptr);
    const engine::Rect r = button->Get<engine::ui::RectTransform>()->CanvasRect();
    EXPECT_EQ(LevelPlayerScene::RewardStart(button), (engine::Vec3{r.x + r.w / 2, r.y + r.h / 2, 0}));
    // Were the button in the middle of the screen, the widget case and the null case would give
    // the same point and the test could not tell them apart.
    EXPECT_NE(LevelPlayerScene::RewardStart(button), (engine::Vec3{375, 780, 0})) << "the widget is off the middle";
    EXPECT_EQ(LevelPlayerScene::RewardStart(nullptr), (engine::Vec3{375, 780, 0}));
}

}  // namespace
}  // namespace Varnok::test
