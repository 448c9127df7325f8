// The booster, campaign and special-delivery screens over the real tables: the booster strip's
// buttons come and go, the level entry turns the boosters on, the delivery slots show their price
// or the time to midnight and bind their badges once per opening, and the screens' time texts.

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/RedPointData.h"
#include "framework/events/ShopEvents.h"
#include "player/PlayerTime.h"
#include "player/shop/DataSpecialDelivery.h"
#include "scene/LevelControl.h"
#include "screens/ScreenFixture.h"
#include "shop/OfferLevel.h"
#include "shop/UIAdBoosterChunk.h"
#include "shop/UIAdCampaignForm.h"
#include "shop/UISpecialDeliveryForm.h"

using namespace Varnok;

namespace {

/// A booster button as its template lays it out: the ring with the icon and bar, the title and time.
std::unique_ptr<engine::Node> BoosterTemplate() {
    // The tests build small node trees by hand in the shape the booster and delivery buttons
    // expect, then drive the widgets directly. Booster offers reach the strip through its own
    // event handlers, called with events made on the spot, and clips move only when a test
    // advances the animator. Delivery slots work on the fixture's real data module, and their
    // countdown follows the fixture's clock, which a test moves by hand. The final test checks the
    // time and odds texts alone.
    auto root = std::make_unique<engine::Node>("UIAdBoosterBtn");
    engine::Node& ring = root->AddChild("animRoot");
    // The ring's name is part of the paths used later, such as "animRoot/title" and
    // "animRoot/time".
    ring.Add<engine::ui::Image>();
    ring.Add<engine::ui::Button>();
    engine::Node& left = ring.AddChild("left");
    left.AddChild("boosterIcon").Add<engine::ui::Image>();
    left.AddChild("Slider").AddChild("fill").Add<engine::ui::Image>();
    ring.AddChild("title").Add<engine::ui::Text>();
    ring.AddChild("time").Add<engine::ui::Text>();
    return root;
}

/// A delivery slot with the parts the button reads.
engine::Node& SlotNode(engine::Node& parent) {
    engine::Node& slot = parent.AddChild("item1");
    engine::Node& btn = slot.AddChild("btn");
    btn.Add<engine::ui::Image>();
    btn.Add<engine::ui::Button>();
    // The four groups are the slot's possible faces: free, advert, diamonds and countdown. They
    // must exist before the lines below, which use the result of Find without a check.
    for (const char* group : {"freeObj", "adObj", "diamondObj", "cdObj"}) btn.AddChild(group);
    btn.Find("freeObj")->AddChild("freeInfo").Add<engine::ui::Text>();
    btn.Find("cdObj")->AddChild("countDownTime").Add<engine::ui::Text>();
    btn.Find("diamondObj")->AddChild("diamondInfo").Add<engine::ui::Text>();
    btn.Find("adObj")->AddChild("adInfo").Add<engine::ui::Text>();
    // The badge hangs on the slot and not on its button, so hiding a group or the button leaves it
    // alone.
    slot.AddChild("redPoint");
    return slot;
}

class OfferScreens : public test::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        root = std::make_unique<engine::Node>("UIAdBoosterChunk");
        // The template must be a child of the strip's node before OnInit runs.
        root->AddChild(BoosterTemplate());
        chunk = &root->Add<UIAdBoosterChunk>();
        chunk->OnInit();
        chunk->OnOpen();
    }
    void TearDown() override {
        // The strip is closed while its nodes still exist, and the nodes go before the base
        // fixture takes down what they were built on.
        chunk->OnClose();
        root.reset();
        ScreenFixture::TearDown();
    }
    void Create(AdBooster& offer) {
        ActivityAdBoosterCreateEventArgs e;
        // The event carries a pointer to the caller's offer, so what the strip writes into it,
        // such as the response end, can be read back in the test. The offer must therefore outlive
        // the strip's use of it.
        e.adBooster = &offer;
        chunk->OnAdBoosterCreate(nullptr, e);
    }
    void Handle(AdBooster& offer, bool claimed) {
        ActivityAdBoosterHandleEventArgs e;
        e.adBooster = &offer;
        e.IsClaim = claimed;
        chunk->OnAdBoosterHandle(nullptr, e);
    }
    static AdBooster Offer(EnumAdBooster kind, int window) {
        AdBooster offer;
        offer.enumAdBooster = kind;
        // A window of 0 seconds means an offer without a time limit.
        offer.isTimeLimit = window > 0;
        offer.responseSeconds = window;
        return offer;
    }

    std::unique_ptr<engine::Node> root;
    // Points into the tree that root owns, so it is invalid once root is reset.
    UIAdBoosterChunk* chunk = nullptr;
};

TEST_F(OfferScreens, ABoosterButtonHidesWhenItsCloseClipEnds) {
    AdBooster offer = Offer(EnumAdBooster::SpeedUp, 10);
    Create(offer);
    UIAdBoosterBtn* button = chunk->Button(EnumAdBooster::SpeedUp);
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->GetNode().ActiveSelf());
    ASSERT_EQ(chunk->Shown().size(), 1u);
    auto* animator = button->GetNode().Get<engine::Animator>();
    ASSERT_TRUE(animator);
    // Runs past the end of the open clip, so that the close clip is measured from a button at
    // rest.
    animator->Advance(UIAdBoosterBtn::kOpenSeconds + 0.1f);

    Handle(offer, false);
    // The offer leaves the list at once, although its node stays active until the clip ends. Code
    // that asks what is shown must not go by the node.
    EXPECT_TRUE(chunk->Shown().empty());
    EXPECT_FALSE(button->Interactable()) << "a closing button takes no taps";
    animator->Advance(0.02f);  // the close clip starts
    EXPECT_TRUE(button->GetNode().ActiveSelf()) << "it plays its close clip first";
    // The extra 0.05 s makes sure the clip's end is passed and not just touched.
    animator->Advance(UIAdBoosterBtn::kCloseSeconds + 0.05f);
    EXPECT_FALSE(button->GetNode().ActiveSelf()) << "the clip's end hides it";
}

TEST_F(OfferScreens, OffersLineUpInArrivalOrderAndTheFirstGoldOfferNeverExpires) {
    // A count of 1 marks this as the first gold offer the player gets.
    User().userAdBoosterCreateCount.insert_or_assign(EnumAdBooster::VIP_Gold, 1);
    AdBooster gold = Offer(EnumAdBooster::VIP_Gold, 60);
    AdBooster speed = Offer(EnumAdBooster::SpeedUp, 60);
    Create(speed);
    Create(gold);
    Create(gold);  // a kind already shown is not shown twice
    ASSERT_EQ(chunk->Shown().size(), 2u);
    EXPECT_EQ(chunk->Shown()[0], chunk->Button(EnumAdBooster::SpeedUp));
    EXPECT_EQ(chunk->Shown()[1], chunk->Button(EnumAdBooster::VIP_Gold));
    // -1 stands for no end, even though the offer was made with a 60 s window. The speed offer,
    // with the same window, gets a real end time.
    EXPECT_EQ(gold.enterResponseEndTicks, -1);
    EXPECT_GT(speed.enterResponseEndTicks, 0);
}

TEST_F(OfferScreens, AClaimedSpeedBoosterCountsItsBuffDownAndTakesNoTaps) {
    AdBooster speed = Offer(EnumAdBooster::SpeedUp, 60);
    Create(speed);
    // The state and the buff's end are set before the handler runs, because it draws the button
    // from them.
    speed.enumAdBoosterState = EnumAdBoosterState::Active;
    // The end is a point in time in ticks, so 90 s has to be multiplied by the ticks per second.
    User().userAdBoosterBuffEndTicks.insert_or_assign(EnumAdBooster::SpeedUp,
                                                      PlayerTime::NowTicks() + 90 * PlayerTime::kTicksPerSecond);
    Handle(speed, true);
    UIAdBoosterBtn* button = chunk->Button(EnumAdBooster::SpeedUp);
    EXPECT_FALSE(button->Interactable());
    // The title gives way to the time text while the buff counts down.
    EXPECT_FALSE(button->GetNode().Find("animRoot/title")->ActiveSelf());
    EXPECT_TRUE(button->GetNode().Find("animRoot/time")->ActiveSelf());
    EXPECT_EQ(chunk->Shown().size(), 1u) << "the button stays while the buff runs";
}

TEST_F(OfferScreens, TheLevelEntryStartsTheBoostersAndEndsASpeedBuffThatRanOut) {
    User().speedUpValueByAdBooster = 2;  // saved while the buff ran; it has ended since
    OfferLevel::Install();
    // Install is what fills this hook; the check stops the test before an empty function would be
    // called.
    ASSERT_TRUE(LevelControl::Parts().initActivity);
    LevelControl* level = LevelControl::Create(nullptr);
    level->dataPlayer = player;
    LevelControl::Parts().initActivity(*level);
    // The value of 2 came from the save, but no buff end was stored with it, so the level entry
    // puts the speed back to 1.
    EXPECT_EQ(User().speedUpValueByAdBooster, 1);
    // The player belongs to the fixture and was only lent to the level, so it is taken back before
    // the release.
    level->dataPlayer = nullptr;
    LevelControl::Release(level);
}

TEST_F(OfferScreens, ASlotShowsItsPriceAndOnceDrawnTheTimeToMidnight) {
    // The module comes as a const reference, but drawing a reward changes it.
    auto& delivery = const_cast<DataSpecialDelivery&>(Module<DataSpecialDelivery>());
    engine::Node parent("items");
    engine::Node& slot = SlotNode(parent);
    auto& button = slot.Add<SpecialDeliveryButton>();
    button.OnOpen(delivery, 1);
    EXPECT_TRUE(slot.FindDeep("freeObj")->ActiveSelf());
    EXPECT_FALSE(slot.FindDeep("cdObj")->ActiveSelf());

    delivery.DrawReward(1);  // slot 1 is free
    // Drawing changes the data only; the slot shows it after a refresh.
    button.RefreshUI();
    EXPECT_TRUE(button.IsInCd());
    EXPECT_FALSE(slot.FindDeep("freeObj")->ActiveSelf());
    EXPECT_TRUE(slot.FindDeep("cdObj")->ActiveSelf());
    // The fixture's clock stands at 08:00:00 UTC with no offset.
    EXPECT_EQ(slot.FindDeep("countDownTime")->Get<engine::ui::Text>()->GetText(), "16h 0m 0s");
    EXPECT_FALSE(slot.FindDeep("btn")->Get<engine::ui::Button>()->interactable);

    // 08:00 plus 16 h is midnight, where the daily draw comes back.
    clock->ms += 16LL * 3600 * 1000;  // midnight: the crate is back without reopening
    // The countdown's own refresh has to notice the end and bring the price and the button back,
    // since nothing else redraws the slot here.
    button.RefreshCountDownTime();
    EXPECT_FALSE(button.IsInCd());
    EXPECT_TRUE(slot.FindDeep("freeObj")->ActiveSelf());
    EXPECT_TRUE(slot.FindDeep("btn")->Get<engine::ui::Button>()->interactable);
    button.OnClose();
}

TEST_F(OfferScreens, ASlotBadgeIsBoundOncePerOpeningHoweverOftenTheFormRedraws) {
    auto& delivery = const_cast<DataSpecialDelivery&>(Module<DataSpecialDelivery>());
    player->InitSpecialDeliveryRedPoints();  // as the level entry does
    RedPointData* badge = player->GetSDButtonRedPointData(1);
    ASSERT_TRUE(badge);
    // Counted from what is already bound, so the test does not depend on other listeners of this
    // badge.
    const std::size_t before = badge->BoundCount();
    engine::Node parent("items");
    auto& button = SlotNode(parent).Add<SpecialDeliveryButton>();
    // A redraw calls OnOpen again with no OnClose between, so a second binding would leave one
    // behind at closing.
    for (int redraw = 0; redraw < 3; ++redraw) button.OnOpen(delivery, 1);
    EXPECT_EQ(badge->BoundCount(), before + 1);
    button.OnClose();
    EXPECT_EQ(badge->BoundCount(), before) << "closing leaves no badge behind";
    button.OnOpen(delivery, 1);
    EXPECT_EQ(badge->BoundCount(), before + 1) << "the next opening binds again";
    button.OnClose();
}

TEST(OfferTexts, CountdownsAndOdds) {
    EXPECT_EQ(SpecialDeliveryButton::CountDownText(3 * 3600 + 12 * 60 + 5), "3h 12m 5s");
    // Odds are in hundredths of a percent: 2500 / 100 = 25.00 and 1 / 100 = 0.01.
    EXPECT_EQ(UISpecialDeliveryRateInfoForm::RateText(2500), "25.00%");
    EXPECT_EQ(UISpecialDeliveryRateInfoForm::RateText(1), "0.01%");
    // Exactly 3600 s still reads "60m 0s"; hours start one second later, and from there the
    // seconds are left out, so 3601 reads "1h 0m". 0 gives an empty text.
    const std::pair<std::int64_t, const char*> buff[] = {
        {0, ""}, {59, "0m 59s"}, {3600, "60m 0s"}, {3601, "1h 0m"}, {7200 + 1800, "2h 30m"}};
    for (const auto& [seconds, text] : buff) EXPECT_EQ(UIAdCampaignForm::BuffText(seconds), text) << seconds;
    // Unlike the buff text, this one keeps the hours even when they are 0.
    EXPECT_EQ(UIAdCampaignForm::ResetText(3599), "0h 59m 59s") << "23:00:00 local, to 23:59:59";
}

}  // namespace
