// The goods piles, storage areas and goods sprites over the game's prefabs and storage table.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "StageEntityKit.h"
#include "TestPaths.h"
#include "engine/world/Node.h"
#include "engine/world/SpriteRenderer.h"
#include "framework/events/SceneEvents.h"
#include "scene/EntityBigArea.h"
#include "scene/EntityFishCommodity.h"
#include "scene/EntityMachineCommodity.h"
#include "scene/GoodsLayout.h"

namespace {

using namespace Varnok;
using State = FishCommodityState;

// Goods are stocked in the world's store and reach the piles and areas as events, so each test
// runs a few frames before it looks at the sprites. The two lists record what the scene asked for
// on the way.
struct GoodsPilesTest : scene_kit::StageEntityWorld {
    std::vector<int> wakeUps;
    std::vector<std::string> icons;  // sprites the scene asked for

    void SetUp() override {
        StageEntityWorld::SetUp();
        events.Subscribe(this, &GoodsPilesTest::OnWakeUp);
        // The current services are copied and only the sprite lookup is replaced, so the rest keep
        // working. The lookup notes each name and answers with one shared sprite.
        LevelServices services = LevelControl::Services();
        services.sprite = [this](std::string_view name) {
            icons.emplace_back(name);
            return &anySprite;
        };
        LevelControl::SetServices(services);
    }
    void OnWakeUp(engine::EventSender, MachineWakeUpEventArgs& e) { wakeUps.push_back(e.storageId); }

    EntityMachineCommodity* Pile(int storageId, engine::Vec3 at = {10, 5, 0}) {
        auto* pile = Show<EntityMachineCommodity>(EnumEntity::cunchu_MachineCommodity,
                                                  EntityDataMachineCommodity::Create(storageId, 140));
        // The pile is moved away from the origin so that the slots are checked relative to it and
        // not as world positions.
        if (pile) pile->GetNode().SetWorldPosition(at);
        return pile;
    }
    EntityBigArea* Area(int storageId) {
        return Show<EntityBigArea>(EnumEntity::cunchu_BigArea, EntityDataBigArea::Create(storageId, 120, nullptr));
    }
    /// Where the sprite of a good stands, from the owner's origin.
    template <class Owner>
    engine::Vec3 Offset(Owner& owner, int goodsId) {
        auto it = owner.dicentities.find(goodsId);
        // A good that is missing, or has no sprite yet, gives a place no slot can have, so the
        // comparison fails instead of reading a null.
        if (it == owner.dicentities.end() || !it->second) return {-99, -99, -99};
        engine::Vec3 a = it->second->GetNode().WorldPosition(), o = owner.GetNode().WorldPosition();
        return {a.x - o.x, a.y - o.y, a.z - o.z};
    }
    // Fires the removal by itself, with a copy of the good, while the store keeps the good. This
    // tests how the owner reacts apart from the store.
    void RemoveEvent(int storageId, FishCommodityData& good) {
        auto* e = RemoveCommodityEventArgs::Create();
        e->storageId = storageId;
        e->fishCommodityData.push_back(CopyOf(good));
        events.Fire(nullptr, e);
    }
};

void ExpectNear(engine::Vec3 got, engine::Vec3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4) << what;
}

TEST_F(GoodsPilesTest, APileLaysItsGoodsInDiagonalRowsAndLayersAndWakesItsMachine) {
    auto* pile = Pile(12);  // 201's input: 3 x 2, not mirrored
    ASSERT_NE(pile, nullptr);
    for (int i = 0; i < 4; ++i) goods.Stock(12, State::Freeze);
    Frames(4);
    ASSERT_EQ(pile->dicentities.size(), 4u);
    for (int id = 1; id <= 4; ++id) {
        // Ids start at 1 and slots at 0. The fourth good has k = 3, so it goes to column 0 of the
        // next layer.
        int k = id - 1;
        ExpectNear(Offset(*pile, id), GoodsLayout::PileSlot(k % 3, k / 3, 2, false, 0.32f), "slot");
    }
    engine::Vec3 first = Offset(*pile, 1), fourth = Offset(*pile, 4);
    ExpectNear({fourth.x - first.x, fourth.y - first.y, fourth.z - first.z}, {0, 0.32f, 2},
               "a new layer one good higher and two deeper");
    // The second good stands in the middle of three columns, so x is 0 and y is 0.16 - 0.3 =
    // -0.14.
    ExpectNear(Offset(*pile, 2), {0, 0.16f + 0.3f * -1, 0}, "columns step 0.6 right and 0.3 up");
    EXPECT_EQ(wakeUps, (std::vector<int>{12, 12, 12, 12}));
    EXPECT_EQ(icons.back(), "FishIcon/icon_icefish_01");
    EXPECT_FALSE(pile->xuxian_cunchu->flipX);
}

TEST_F(GoodsPilesTest, AGoodAddedAndDestroyedInOneFrameIsShownAndTakenAwayFromWhatTheEventsCarried) {
    auto* pile = Pile(12);
    ASSERT_NE(pile, nullptr);
    auto good = std::make_unique<FishCommodityData>();
    good->id = 41;
    good->fishId = 1;
    good->state = State::Debarker;
    goods.AddCommodity(12, std::move(good));
    {
        auto taken = goods.RemoveCommodity(12);
        ASSERT_NE(taken, nullptr);
    }  // the good is gone before either event is delivered
    // Cleared so that the names noted from here on come from the events still waiting in the
    // queue.
    icons.clear();
    Frames(3);
    EXPECT_TRUE(pile->dicentities.contains(41)) << "shown from the copy the add event carried";
    ASSERT_FALSE(icons.empty());
    EXPECT_EQ(icons.back(), "FishIcon/" + GoodsLayout::IconName(1, State::Debarker));
    // 12 frames are about 0.2 s, enough for the removal's delay to run out.
    Frames(12);
    EXPECT_TRUE(pile->dicentities.empty()) << "taken away by the id the removal carried";
}

TEST_F(GoodsPilesTest, RemovalLagsATenthOfASecondAndLaysTheRestOutAgain) {
    auto* pile = Pile(12);
    std::vector<FishCommodityData*> stocked;
    stocked.reserve(4);
    for (int i = 0; i < 4; ++i) stocked.push_back(&goods.Stock(12, State::Freeze));
    Frames(4);
    FishCommodityData first = *stocked[0];
    RemoveEvent(12, first);
    Frames(3);  // delivered, 0.03 s later
    EXPECT_EQ(pile->dicentities.size(), 4u) << "still on screen";
    Frames(8);
    EXPECT_EQ(pile->dicentities.size(), 3u);
    // With the first good gone the fourth becomes the third, so its index is 2: the last column of
    // the bottom layer.
    ExpectNear(Offset(*pile, 4), GoodsLayout::PileSlot(2, 0, 2, false, 0.32f), "the top good comes down");

    FishCommodityData unknown = first;
    RemoveEvent(12, unknown);  // gone already: nothing changes
    FishCommodityData stateless = *stocked[1];
    // The missing state is what this removal tests: good 2 must go, but goods 3 and 4 must not be
    // laid out again.
    stateless.state = State::None;
    engine::Vec3 before = Offset(*pile, 4);
    RemoveEvent(12, stateless);
    Frames(12);
    EXPECT_EQ(pile->dicentities.size(), 2u);
    EXPECT_FALSE(pile->dicentities.contains(2));
    ExpectNear(Offset(*pile, 4), before, "a good without a state leaves the rest where they are");
}

TEST_F(GoodsPilesTest, TheFirstLinesPilesAreMirroredAndOutputsWakeNobody) {
    auto* input = Pile(7);   // 101's input
    auto* output = Pile(8);  // 101's output
    ASSERT_TRUE(input && output);
    EXPECT_TRUE(input->isFlip);
    EXPECT_TRUE(input->xuxian_cunchu->flipX);
    goods.Stock(7, State::Freeze);
    goods.Stock(7, State::Freeze);
    goods.Stock(8, State::Debarker);
    Frames(4);
    ExpectNear(Offset(*input, 2), GoodsLayout::PileSlot(1, 0, 2, true, 0.32f), "mirrored slot");
    EXPECT_LT(Offset(*input, 2).y, Offset(*input, 1).y) << "mirrored rows run down";
    // Both goods put into the input woke its machine, while the one in storage 8 left no entry.
    EXPECT_EQ(wakeUps, (std::vector<int>{7, 7}));
    EXPECT_EQ(icons.back(), "FishIcon/icon_stunfish_01");
}

TEST_F(GoodsPilesTest, FiveStatesShowFiveIconsThatTheGoodsAtlasHolds) {
    std::set<std::string> names;
    // The set drops duplicates, so a size of 5 proves that no two states share an icon.
    for (int s = 1; s <= 5; ++s) names.insert(GoodsLayout::IconName(1, State(s)));
    EXPECT_EQ(names.size(), 5u);
    EXPECT_FALSE(names.contains(""));
    EXPECT_EQ(GoodsLayout::IconName(1, State::None), "");
    std::ifstream atlas(varnok::test::BinaryDir() / "data/art/FishIcon.atlas");
    std::string text((std::istreambuf_iterator<char>(atlas)), {});
    // The tab ends the name in the atlas, so a longer name that merely starts the same does not
    // match.
    for (const std::string& name : names) EXPECT_NE(text.find(name + "\t"), std::string::npos) << name;
    EXPECT_FLOAT_EQ(GoodsLayout::Height(State::Sawmill), 0.32f);
    EXPECT_FLOAT_EQ(GoodsLayout::Height(State::Cutting), 0.16f);
    EXPECT_FLOAT_EQ(GoodsLayout::Height(State(9)), 0);
}

TEST_F(GoodsPilesTest, AnAreaFillsItsLowestStackFirst) {
    auto* yard = Area(11);  // the washer yard: 4 x 3
    ASSERT_NE(yard, nullptr);
    EXPECT_FALSE(yard->isFlip);
    EXPECT_EQ(yard->posH.size(), 12u);
    goods.Stock(11, State::Freeze);
    goods.Stock(11, State::Freeze);
    Frames(4);
    // posH holds the height of each stack in half-units and indexPos the goods on it. The first
    // good raises stack 0 to 2, so the second goes to stack 1 and the cut good to stack 2, which
    // it raises by 1.
    EXPECT_EQ(yard->indexPos[0].size(), 1u);
    EXPECT_EQ(yard->indexPos[1].size(), 1u) << "not onto the same stack";
    goods.Stock(11, State::Cutting);
    Frames(4);
    EXPECT_EQ(yard->posH[2], 1);

    auto* quay = Area(6);  // 3 x 2, mirrored
    EXPECT_TRUE(quay->isFlip);
    // Six whole goods on six stacks leave them all at 2. On a tie the lowest index wins, so the
    // next cut good lands on stack 0 and makes it 2 + 1 = 3.
    for (int i = 0; i < 6; ++i) goods.Stock(6, State::Freeze);
    Frames(4);
    EXPECT_EQ(quay->posH, (std::vector<int>{2, 2, 2, 2, 2, 2}));
    goods.Stock(6, State::Cutting);
    Frames(4);
    EXPECT_EQ(quay->posH[0], 3) << "the first of the lowest stacks, counted one unit";
    EXPECT_EQ(quay->indexPos[0].back().state, State::Cutting);
    EXPECT_TRUE(wakeUps.empty()) << "areas wake no machine";
}

TEST_F(GoodsPilesTest, TakingTheBottomGoodOfAStackLetsTheOnesAboveDown) {
    auto* area = Area(6);
    std::vector<FishCommodityData*> stocked;
    stocked.reserve(13);
    // Thirteen goods go round the six stacks twice, and the last one lands on stack 0 again. That
    // stack then holds three goods with a height of 6, and taking one whole good leaves 4.
    for (int i = 0; i < 13; ++i) stocked.push_back(&goods.Stock(6, State::Freeze));
    Frames(4);
    ASSERT_EQ(area->indexPos[0].size(), 3u);
    int middle = area->indexPos[0][1].id, top = area->indexPos[0][2].id;
    engine::Vec3 m0 = Offset(*area, middle), t0 = Offset(*area, top);
    // The first good stocked lies at the bottom of stack 0, so both goods above it must come down
    // by one good's height, 0.32, and by 2 in z.
    FishCommodityData bottom = *stocked[0];
    RemoveEvent(6, bottom);
    Frames(12);
    EXPECT_EQ(area->indexPos[0].size(), 2u);
    EXPECT_EQ(area->posH[0], 4);
    ExpectNear(Offset(*area, middle), {m0.x, m0.y - 0.32f, m0.z - 2}, "middle");
    ExpectNear(Offset(*area, top), {t0.x, t0.y - 0.32f, t0.z - 2}, "top");
    EXPECT_FALSE(area->dicentities.contains(bottom.id));
}

TEST_F(GoodsPilesTest, OnlyAQuickStillTapOnTheOrderStorageOpensTheOrderScreen) {
    auto* order = Area(30);
    auto* quay = Area(6);
    // Plays one tap: the press is set up, the area hears of it, the camera moves if asked, time
    // passes and the area hears the release. A drag is thus seen as camera travel between press
    // and release.
    auto tap = [&](EntityBigArea& area, int frames, engine::Vec2 cameraMove = {}, bool overUi = false) {
        Press({0, 0}, overUi);
        area.OnPress();
        camera.position += cameraMove;
        Frames(frames);
        area.OnRelease();
    };
    tap(*order, 2);
    ASSERT_EQ(openedForms.size(), 1u);
    EXPECT_EQ(openedForms[0].first, 126);
    // Each of these taps breaks one condition only. 13 frames are about 0.22 s against 0.03 s for
    // the good tap, and a camera shift of 0.001 already counts as a drag.
    tap(*quay, 2);
    tap(*order, 2, {}, true);
    tap(*order, 13);
    tap(*order, 2, {0.001f, 0});
    EXPECT_EQ(openedForms.size(), 1u) << "another area, a press over a button, a long press, a drag";
}

TEST_F(GoodsPilesTest, AGoodOnTheQuayOrBesideItIsAlwaysMirrored) {
    // The flag passed here is false, so the mirroring comes from storage 7 itself. The good at
    // storage 12 with the same flag stays unmirrored, and the one with storage -1 follows its
    // flag.
    auto* quayGood =
        Show<EntityFishCommodity>(EnumEntity::fishCommodity, EntityDataFishCommodity::Create(7, nullptr, false));
    auto* lineGood =
        Show<EntityFishCommodity>(EnumEntity::fishCommodity, EntityDataFishCommodity::Create(12, nullptr, false));
    auto* carGood =
        Show<EntityFishCommodity>(EnumEntity::fishCommodity, EntityDataFishCommodity::Create(-1, nullptr, true));
    ASSERT_TRUE(quayGood && lineGood && carGood);
    EXPECT_TRUE(quayGood->sprite->flipX);
    EXPECT_FALSE(lineGood->sprite->flipX);
    EXPECT_TRUE(carGood->sprite->flipX);
}

}  // namespace
