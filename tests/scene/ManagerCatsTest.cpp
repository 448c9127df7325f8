// The manager cats: idling and walking between their points, the claim bubble, taps in and out of
// the tutorial, and the ad-booster cat's visit; and the clips and looks their skeleton must have.
#include <gtest/gtest.h>

#include <set>

#include "StageEntityKit.h"
#include "TestPaths.h"
#include "config/ManagerData.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/world/Node.h"
#include "engine/world/SortingGroup.h"
#include "engine/world/SpriteRenderer.h"
#include "framework/events/GuideEvents.h"
#include "framework/events/SceneEvents.h"
#include "framework/events/ShopEvents.h"
#include "framework/forms/FormArguments.h"
#include "player/shop/AdBooster.h"
#include "scene/EntityAdCatManager.h"
#include "scene/EntityCatManager.h"
#include "scene/LevelAnchors.h"
#include "scene/ManagerCatLooks.h"
#include "scene/ScenePointer.h"
#include "scene/SceneTapTargets.h"

namespace {

using namespace Varnok;

// Builds a level by hand on the entity world, without entering a stage, and records what the cats
// cause: sprite names asked for, offers, guide triggers and returns to the ship.
struct ManagerCatsTest : scene_kit::StageEntityWorld {
    LevelControl* level = nullptr;
    std::vector<std::string> sprites;
    int offers = 0, guides = 0, backs = 0;

    void SetUp() override {
        // The base goes first, because the shows, events and player wired into the level below
        // belong to it.
        StageEntityWorld::SetUp();
        LevelServices services = LevelControl::Services();
        // Every request gets the same sprite, so a test tells pictures apart by the recorded name,
        // usually the last one.
        services.sprite = [this](std::string_view name) {
            sprites.emplace_back(name);
            return &anySprite;
        };
        LevelControl::SetServices(services);
        level = LevelControl::Create(nullptr);
        level->dataPlayer = &player;
        level->entityLoader = EntityLoader::Create("LevelControl", *shows, events);
        // The points are static and outlive a test, so they are cleared here and again in
        // TearDown.
        ManagerPointData::dicAllManagerPos.clear();
        events.Subscribe(this, &ManagerCatsTest::OnOffer);
        events.Subscribe(this, &ManagerCatsTest::OnGuide);
        events.Subscribe(this, &ManagerCatsTest::OnBack);
    }
    void TearDown() override {
        // The guide hooks are static too; left set, a tutorial step faked by one test would still
        // be running in the next.
        SceneGuide::isGuiding = nullptr;
        SceneGuide::funcId = nullptr;
        ManagerPointData::dicAllManagerPos.clear();
        // The loader goes before the level that holds it, and both go before the base ends the
        // world.
        level->entityLoader.Reset();
        LevelControl::Release(level);
        StageEntityWorld::TearDown();
    }
    void OnOffer(engine::EventSender, ActivityAdBoosterCreateEventArgs&) { ++offers; }
    // Adds 1 only for guide group 206, so triggers of other groups leave the count alone.
    void OnGuide(engine::EventSender, TriggerGuideEventArgs& e) { guides += e.GuideGroupId == 206; }
    void OnBack(engine::EventSender, ManagerBackEntityEventArgs&) { ++backs; }

    // Gives the player the card at level 1 and sets its points before asking for the cat, then
    // runs three frames for it to appear. Null means that no cat is registered under the id, or
    // one of another class.
    EntityCatManager* Cat(int id, std::vector<engine::Vec3> points) {
        player.userData().dicManagerCards[id].id = id;
        player.userData().dicManagerCards[id].level = 1;
        ManagerPointData::dicAllManagerPos.insert_or_assign(id, std::move(points));
        level->CreatManagerEntity(id, nullptr);
        Frames(3);
        auto it = level->dicCatManagerEntities.find(id);
        return it == level->dicCatManagerEntities.end() ? nullptr : dynamic_cast<EntityCatManager*>(it->second.Get());
    }
    static std::string Clip(ManagerCatBase& cat) { return cat.Skeleton()->State().Current(0)->Name(); }
    /// Runs frames until the cat's clip contains `part`, at most `seconds`; false when it never did.
    bool Until(ManagerCatBase& cat, const char* part, float seconds) {
        // The clip is checked before each frame, so one that already plays costs no time, and once
        // more after the last frame. At 60 frames a second, 0.8 seconds makes 48 tries.
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (Clip(cat).find(part) != std::string::npos) return true;
            Frame();
        }
        return Clip(cat).find(part) != std::string::npos;
    }
    // Calls the cat's handlers directly, without a hit test. The camera moves between press and
    // release, and `frames` sets how long the press lasts: 2 frames are about 0.03 s, 13 are about
    // 0.22 s.
    void Tap(ManagerCatBase& cat, int frames, bool overUi = false, engine::Vec2 cameraMove = {}) {
        Press({0, 0}, overUi);
        cat.OnPress();
        camera.position += cameraMove;
        Frames(frames);
        cat.OnRelease();
    }
};

// Compares x and y only; a difference in depth goes unnoticed.
void ExpectAt(engine::Node& node, engine::Vec3 point) {
    engine::Vec3 at = node.WorldPosition();
    EXPECT_NEAR(at.x, point.x, 1e-4);
    EXPECT_NEAR(at.y, point.y, 1e-4);
}

TEST_F(ManagerCatsTest, ACardWithOnePointIdlesThereInItsOwnLook) {
    auto* cat = Cat(5, {{4, 2, 0}});
    ASSERT_NE(cat, nullptr);
    // Four seconds are longer than the wait after which a cat with two points sets off, so this
    // one stays because it has nowhere to go.
    Frames(240);
    ExpectAt(cat->GetNode(), {4, 2, 0});
    EXPECT_EQ(Clip(*cat), "tongyongjingli-idle1");
    EXPECT_EQ(cat->Skeleton()->GetSkeleton().CurrentSkin()->Name(), "cat_manager_5");
    EXPECT_EQ(cat->sortingGroup->order, 125);
    EXPECT_FALSE(cat->qipao->ActiveSelf()) << "only cards 21 and 38 have a bubble";
}

TEST_F(ManagerCatsTest, ACardCatWalksOutToItsSecondPointAndBackAtOneUnitASecond) {
    engine::Vec3 home{0, 0, 0}, out{2, 1.5f, 0};  // 2.5 units apart
    auto* cat = Cat(3, {home, out});
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(cat->sortingGroup->order, 145);
    // With the three frames spent in Cat this makes 53, about 0.88 s and so still within the first
    // second. The search that follows allows 48 more, which bounds the wait at roughly 1.7 s.
    Frames(50);
    EXPECT_EQ(Clip(*cat), "tongyongjingli-idle1") << "a wait of at least a second";
    ASSERT_TRUE(Until(*cat, "run", 0.8f));
    EXPECT_EQ(Clip(*cat), "tongyongjingli-run2") << "walking out shows the back";
    EXPECT_FLOAT_EQ(cat->GetNode().Scale().x, 1);
    // 140 frames are 2.33 s, short of the 2.5 s the way takes; the 20 after them bring it to 2.67
    // s, so the arrival falls between the two checks.
    Frames(140);
    EXPECT_TRUE(cat->isTween) << "2.5 units take 2.5 seconds";
    Frames(20);
    ExpectAt(cat->GetNode(), out);
    EXPECT_EQ(Clip(*cat), "tongyongjingli-idle1");
    ASSERT_TRUE(Until(*cat, "run", 1.6f));
    EXPECT_EQ(Clip(*cat), "tongyongjingli-run1") << "and comes home facing the viewer";
    Frames(160);
    ExpectAt(cat->GetNode(), home);
}

TEST_F(ManagerCatsTest, CardsWithSwappedWalksAndFirstFacings) {
    // Card 1 sets off towards a lower point and shows run1, the clip that card 3 shows on its way
    // home.
    auto* first = Cat(1, {{0, 0, 0}, {-1, -1, 0}});
    auto* eighteen = Cat(18, {{5, 5, 0}});
    ASSERT_TRUE(first && eighteen);
    EXPECT_FLOAT_EQ(eighteen->GetNode().Scale().x, -1);
    ASSERT_TRUE(Until(*first, "run", 1.6f));
    EXPECT_EQ(Clip(*first), "tongyongjingli-run1");
    EXPECT_EQ(ManagerCatLooks::Of(1).sortingOrder, 125);
    EXPECT_EQ(ManagerCatLooks::Of(15).sortingOrder, 200);
    EXPECT_EQ(ManagerCatLooks::Of(33).sortingOrder, 140);
    EXPECT_EQ(ManagerCatLooks::Of(99).sortingOrder, 130);
}

TEST_F(ManagerCatsTest, TheClaimBubbleShowsOnceAClaimIsDueAndHidesWhenClaimed) {
    // The reference is kept because the deadline is moved again further down. It has to be set
    // before the cat exists, so that the first look at it finds a claim a minute away.
    auto& skill = player.userData().dicManagerCards[21].skill[22];
    skill.realClaimTime = clock->unixSeconds + 60;
    auto* diamonds = Cat(21, {{0, 0, 0}});
    ASSERT_NE(diamonds, nullptr);
    EXPECT_EQ(diamonds->managerClaim->Id, 21);
    EXPECT_EQ(diamonds->managerClaim->skillKey, 22);
    Frames(2);
    // The bubble and its icon are switched separately: the bubble belongs to the card, the icon
    // waits for the deadline.
    EXPECT_TRUE(diamonds->qipao->ActiveSelf());
    EXPECT_FALSE(diamonds->icon->GetNode().ActiveSelf()) << "nothing due yet";
    // Brings the clock exactly to the deadline, so a claim is due when the time equals it, not
    // only after it.
    clock->unixSeconds += 60;
    Frames(2);
    EXPECT_TRUE(diamonds->icon->GetNode().ActiveSelf());
    EXPECT_EQ(sprites.back(), "Manager/cat_zuanshi");
    // Stands in for a claim: the deadline moves an hour on and the event announces it, after which
    // the icon must go.
    skill.realClaimTime += 3600;
    events.Fire(nullptr, ManagerClaimEventArgs::Create(21));
    Frames(3);
    EXPECT_FALSE(diamonds->icon->GetNode().ActiveSelf());

    // Due from the start, since the deadline equals the present time; card 38 with skill 23 asks
    // for a picture of its own.
    player.userData().dicManagerCards[38].skill[23].realClaimTime = clock->unixSeconds;
    auto* cards = Cat(38, {{0, 0, 0}});
    Frames(2);
    EXPECT_TRUE(cards->icon->GetNode().ActiveSelf());
    EXPECT_EQ(sprites.back(), "Manager/cat_givecard_zika");
}

TEST_F(ManagerCatsTest, ATapOpensTheManagerEvenWhileWalkingInATutorialStep) {
    auto* cat = Cat(3, {{0, 0, 0}, {2, 1.5f, 0}});
    ASSERT_TRUE(Until(*cat, "run", 1.6f));
    // Step function 3 leaves cats open to taps, and the camera shift of 0.5 during the press does
    // not cancel this one either.
    SceneGuide::isGuiding = [] { return true; };
    SceneGuide::funcId = [] { return 3; };
    Tap(*cat, 2, false, {0.5f, 0});
    ASSERT_EQ(openedForms.size(), 1u);
    EXPECT_EQ(openedForms[0].first, 119);
    // The cast needs the exact pointer type that was stored and throws on another; As then gives
    // the form's own argument type, checked for null below.
    auto* argument = std::any_cast<UIFormArgument*>(openedForms[0].second)->As<UIManagerInfoFormParm>();
    ASSERT_NE(argument, nullptr);
    EXPECT_EQ(argument->id, 3);
    EXPECT_EQ(argument->ui, "");
    // The two refusals are tried one at a time: 13 frames are too long, and the last press is
    // short but begins over the interface.
    Tap(*cat, 13);
    Tap(*cat, 2, true);
    EXPECT_EQ(openedForms.size(), 1u) << "a long press and a press over a button open nothing";
}

TEST_F(ManagerCatsTest, TheAdCatWalksToTheOfferWaitsForTheAnswerAndLeaves) {
    player.openGuide = true;  // group 206 not finished
    AdBooster booster;
    booster.enumAdBooster = EnumAdBooster::VIP_Gold;
    AdBooster* offer = &booster;
    // The ad cat goes by the key -1. Its five legs are 4 units each; it stops at index 3, after 12
    // units, and has 8 left for the way out.
    ManagerPointData::dicAllManagerPos.insert_or_assign(
        -1, std::vector<engine::Vec3>{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {8, 4, 0}, {8, 0, 0}, {12, 0, 0}});
    level->CreatManagerEntity(-1, offer);
    Frames(3);
    // Unlike the card cats, this one is registered in dicMachineEntities.
    auto* cat = dynamic_cast<EntityAdCatManager*>(level->dicMachineEntities[-1].Get());
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(cat->Skeleton()->GetSkeleton().CurrentSkin()->Name(), "cat_guanggaojingli");
    EXPECT_EQ(Clip(*cat), "cat_guanggaojingli_run1");
    // After about half a second the cat is still on its first leg, so the tap must be refused.
    Frames(30);
    Tap(*cat, 2);
    EXPECT_TRUE(openedForms.empty()) << "not at the offer spot yet";
    // With the 35 frames before it this makes 185, just over the 180 that 3 seconds of walking
    // take.
    Frames(150);  // 12 units at 4 a second
    EXPECT_EQ(cat->posIndex, 3);
    EXPECT_TRUE(cat->isIdle);
    EXPECT_EQ(Clip(*cat), "cat_guanggaojingli_idle1");
    EXPECT_FLOAT_EQ(cat->GetNode().Scale().x, -1);
    Frames(2);
    EXPECT_EQ(offers, 1);
    EXPECT_EQ(guides, 1);
    Tap(*cat, 2);
    ASSERT_EQ(openedForms.size(), 1u);
    EXPECT_EQ(openedForms[0].first, 130);
    // The form gets the very offer the cat was created with, not a copy.
    EXPECT_EQ(std::any_cast<AdBooster*>(openedForms[0].second), offer);

    // The answer sends the cat on its way. The last 8 units take 2 s or 120 frames, and 133 are
    // run, which leaves a little time for the entity to be removed.
    events.Fire(nullptr, ActivityAdBoosterHandleEventArgs::Create(offer, true));
    Frames(3);
    EXPECT_FALSE(cat->isIdle);
    EXPECT_EQ(sprites.back(), "Manager/cat_fuhaomao_kaixin");
    Frames(130);  // 8 more units
    EXPECT_FALSE(level->dicMachineEntities.contains(-1));
    EXPECT_EQ(backs, 1) << "the ship takes its cat back";
}

TEST_F(ManagerCatsTest, TheSpeedMultiplierSpeedsEveryCatsAnimation) {
    auto* cat = Cat(3, {{0, 0, 0}});
    // Changing the multiplier alone is not relied on: SpeedUp is called to apply it. Resume must
    // come back to 2 and not to 1.
    player.userData().speedUpValueByAdBooster = 2;
    cat->SpeedUp();
    EXPECT_FLOAT_EQ(cat->Skeleton()->State().TimeScale(), 2);
    cat->Pause();
    EXPECT_FLOAT_EQ(cat->Skeleton()->State().TimeScale(), 0);
    cat->Resume();
    EXPECT_FLOAT_EQ(cat->Skeleton()->State().TimeScale(), 2);
}

TEST_F(ManagerCatsTest, EverySkinHasItsClipsAndEveryCardItsOwnLook) {
    // Reads the skeleton asset from the source tree, so a clip or skin renamed there fails here.
    auto load = engine::SkeletonData::Load(varnok::test::SourceDir() / "assets/skeletons/cat.xml");
    ASSERT_TRUE(load.data) << load.error;
    const engine::SkeletonData& cat = *load.data;
    std::vector<std::string> skins = {"cat_guanggaojingli"};
    for (const ManagerCardData* row : data.data->Get<DataManagerCard>().GetAllManagerCardData())
        skins.push_back(row->Row().Skeleton);
    // The special movers and actors need clips of their own even while no card wears them.
    for (const char* special :
         {"cat_machinemanager03", "cat_transportshipmanager01", "cat_frankenstein", "cat_fundmanager", "cat_magiccat",
          "cat_dubaimerchants", "cat_gourmet", "cat_bearcat", "cat_crazymechanic", "cat_luckyangel", "cat_manekineko",
          "cat_negotiator", "cat_weave", "cat_flashcat", "cat_goldencat", "cat_billionaire"})
        skins.push_back(special);
    // Gathers the body sprites of the skins; an insert that finds its sprite already there means
    // that two skins look alike.
    std::set<std::string> looks;
    for (const std::string& skin : skins) {
        const engine::Skin* dress = cat.FindSkin(skin);
        ASSERT_NE(dress, nullptr) << skin;
        ManagerCatClips clips = ManagerCatLooks::Clips(skin);
        // The ad cat's clips have names of their own and no action clip, so they replace what the
        // general lookup gives.
        if (skin == "cat_guanggaojingli") clips = {"cat_guanggaojingli_run", "cat_guanggaojingli_idle", ""};
        // Each skin needs both walking clips and the first idle clip; the action clip is optional
        // and skipped when its name is empty.
        for (const std::string& clip : {clips.walk + "1", clips.walk + "2", clips.idle + "1", clips.action}) {
            if (!clip.empty()) {
                EXPECT_NE(cat.FindAnimation(clip), nullptr) << skin << ": " << clip;
            }
        }
        // The special skins share the clip check but not the comparison of bodies. That also lets
        // one of them appear twice in the list, once from a card row and once by name.
        if (!skin.starts_with("cat_manager_") && skin != "cat_guanggaojingli") continue;
        for (const auto& entry : dress->Entries()) {
            if (entry.name == "body") {
                EXPECT_TRUE(looks.insert(entry.attachment.sprite).second) << skin << " looks like another";
            }
        }
    }
    // Counts the ad cat's body along with those of the cat_manager_ skins, so adding a card with
    // such a skin changes this number.
    EXPECT_EQ(looks.size(), 39u);
}

}  // namespace
