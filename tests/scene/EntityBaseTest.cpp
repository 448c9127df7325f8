/*
 * Shows and hides counting entities through an EntityLoader and follows their data records from
 * Create to the return to the pool. A show hands out its serial id at once, but the entity arrives
 * some frames later through a callback that fills the shown list, so the tests run frames before
 * they look at it. The same route is then used for shows that fail, for entity groups and for
 * entities owned by another entity. The last test swaps the stage under a live entity and checks
 * that its updates, callbacks and timers stop.
 */
#include <gtest/gtest.h>

#include "SceneTestKit.h"
#include "engine/services/ReferencePool.h"
#include "scene/EntityData.h"
#include "scene/LevelRun.h"

namespace {

using namespace Varnok;
using scene_kit::CountingEntity;

struct EntityBaseTest : scene_kit::SceneWorld {
    engine::Pooled<EntityLoader> loader;
    std::vector<CountingEntity*> shown;

    void SetUp() override {
        SceneWorld::SetUp();
        loader = EntityLoader::Create("test", *shows, events);
    }
    void TearDown() override {
        // The loader was built on the world's show service and event queue, so it is given up
        // while both still exist.
        loader.Reset();
        SceneWorld::TearDown();
    }
    std::int32_t Show(int row, EntityData* record) {
        // The returned serial id is valid before the entity exists; the callback adds the entity
        // to shown once it is ready, so shown keeps the order of arrival.
        return loader->ShowEntity<CountingEntity>(
            row, [this](engine::EntityLogic& e) { shown.push_back(dynamic_cast<CountingEntity*>(&e)); },
            ShowRecord(record));
    }
};

TEST_F(EntityBaseTest, ShowPlacesTheEntityByItsRecordAndHideReturnsTheRecordToItsPool) {
    auto before = engine::ReferencePool::Info<EntityDataMachineUnLock>();
    EntityDataMachineUnLock* record = EntityDataMachineUnLock::Create({3, 4, 0}, 2);
    record->Position = {3, 4, 0.5f};
    // z and w are the sine and cosine of half the angle: 0.7071 each means 45 degrees, so the node
    // must end up turned by 90 degrees about z.
    record->Rotation = {0, 0, 0.70710678f, 0.70710678f};
    std::int32_t serial = Show(900, record);
    EXPECT_EQ(serial, EntityExtension::LastSerialId());
    EXPECT_TRUE(shown.empty()) << "never inside the show call";
    Frames(3);
    ASSERT_EQ(shown.size(), 1u);
    CountingEntity& entity = *shown[0];
    EXPECT_EQ(entity.m_EntityData, record);
    EXPECT_EQ(entity.GetNode().Name(), "[Entity " + std::to_string(serial) + "]");
    EXPECT_FLOAT_EQ(entity.GetNode().Position().x, 3);
    EXPECT_FLOAT_EQ(entity.GetNode().Position().z, 0.5f);
    EXPECT_NEAR(entity.GetNode().Rotation(), 90, 1e-3);
    EXPECT_EQ(entity.DataAs<EntityDataMachineUnLock>()->num, 2);

    loader->HideEntity(serial);
    Frames(2);
    EXPECT_EQ(entity.hides, 1);
    // The pointer can still be read after the hide because the pool keeps the released record. Its
    // rotation is reset while num keeps its 2, so each Create has to write num itself.
    EXPECT_TRUE(record->InPool()) << "the hide hands the record back";
    EXPECT_EQ(record->num, 2) << "a record class's own fields are the next Create's to write";
    EXPECT_EQ(record->Rotation, Quaternion::Identity());
    auto after = engine::ReferencePool::Info<EntityDataMachineUnLock>();
    EXPECT_EQ(after.inUse, before.inUse);
}

TEST_F(EntityBaseTest, TheFishRecordForgetsItsCellWhenCleared) {
    // The address only serves as a recognisable non-null value: the test compares it and does not
    // read through it.
    auto* cell = reinterpret_cast<FishEntityLocalData*>(this);
    EneityDataFish* fish = EneityDataFish::Create(cell, 2, {3, 4}, {1, 1, 0}, nullptr, nullptr);
    EXPECT_EQ(fish->FishEntityLocalData, cell);
    fish->Release();
    EXPECT_EQ(fish->FishEntityLocalData, nullptr);
    EXPECT_EQ(fish->FishpondId, 2) << "the other fields stay for Create to overwrite";
}

TEST_F(EntityBaseTest, AShowWithoutARecordOrWithoutARowLogsAndGoesNoFurther) {
    // The argument is an int in place of a ShowRecord, so the entity still appears but has no
    // m_EntityData.
    std::int32_t plain = loader->ShowEntity<CountingEntity>(
        900, [this](engine::EntityLogic& e) { shown.push_back(dynamic_cast<CountingEntity*>(&e)); }, std::any(42));
    EntityDataMachineUnLock* record = EntityDataMachineUnLock::Create({}, 0);
    // A kind without a row still uses up a serial id, and its record must go back to the pool
    // although no entity will ever hide and release it.
    std::int32_t missing = Show(555, record);
    EXPECT_EQ(missing, plain + 1) << "serial ids grow by one per show";
    Frames(3);
    ASSERT_EQ(shown.size(), 1u) << "no callback for a kind without a row";
    EXPECT_EQ(shown[0]->m_EntityData, nullptr) << "a show argument that is no record";
    EXPECT_TRUE(record->InPool()) << "the record of a show that cannot start goes back";
    EXPECT_FALSE(loader->HasEntity(missing));
}

TEST_F(EntityBaseTest, AGroupIsMadeAtItsFirstShowAndReused) {
    EXPECT_FALSE(entities->HasEntityGroup("Tests"));
    Show(900, EntityDataMachineUnLock::Create({}, 0));
    EXPECT_TRUE(entities->HasEntityGroup("Tests"));
    Show(900, EntityDataMachineUnLock::Create({}, 1));
    Frames(3);
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(entities->GetEntityGroup("Tests")->EntityCount(), 2u);
    EXPECT_FALSE(entities->HasEntityGroup("Others"));
}

TEST_F(EntityBaseTest, OwnRecordsAreMadeOnFirstUseAndReleasedAtEveryHide) {
    std::int32_t serial = Show(900, EntityDataMachineUnLock::Create({}, 0));
    Frames(3);
    CountingEntity& parent = *shown.at(0);
    // Nothing has been shown through the parent yet, so these queries must answer no or null
    // without an own loader to ask.
    EXPECT_FALSE(parent.HasEntity(77));
    EXPECT_EQ(parent.GetEntity(77), nullptr);
    EXPECT_FALSE(parent.HasItem(77));
    std::int32_t child = parent.ShowEntity<CountingEntity>(EnumEntity(901), {}, EntityDataMachineUnLock::Create({}, 5));
    Frames(3);
    ASSERT_TRUE(parent.HasEntity(child));
    auto* childLogic = dynamic_cast<CountingEntity*>(parent.GetEntity(child));
    ASSERT_NE(childLogic, nullptr);
    // Only the parent is hidden here; the child's hide count shows that the parent passes it on.
    loader->HideEntity(serial);
    Frames(2);
    EXPECT_EQ(childLogic->hides, 1) << "the entity's own entities hide with it";
    EXPECT_FALSE(parent.HasEntity(child));
}

TEST_F(EntityBaseTest, OnceTheStageChangesTheOldLevelsEntitiesGetNoUpdateCallbackOrTimer) {
    player.userData().currentStage = 1;
    int stage = 1;
    // The run belongs to stage 1 and asks the lambda for the stage now open. The lambda reads the
    // local variable, so assigning 2 to it later makes this run an old one.
    LevelRun::SetCurrent(std::make_shared<LevelRun>(1, [&stage] { return stage; }));
    Show(900, EntityDataMachineUnLock::Create({}, 0));
    Frames(3);
    CountingEntity& entity = *shown.at(0);
    int timers = 0, early = 0;
    // Half a second is far longer than the 2 frames before the stage change and shorter than the
    // 60 after it, so this timer falls due only once the level is old.
    entity.DelayedCall(0.5f, [&timers] { ++timers; });
    entity.DelayedCall(0, [&early] { ++early; });
    Frames(2);
    EXPECT_EQ(early, 1) << "a timer due while the level runs is called";
    int updates = entity.updates;
    EXPECT_GT(updates, 0);
    // While the level runs, a guarded call counts up callbacks; the same call after the stage
    // change must leave the count at 1.
    entity.guarded();
    EXPECT_EQ(entity.callbacks, 1);

    stage = 2;  // the next stage is opened: the curtain loads and the old level still stands
    Frames(60);
    entity.guarded();
    EXPECT_EQ(entity.updates, updates) << "no update";
    EXPECT_EQ(entity.callbacks, 1) << "no animation event, completion or collider callback";
    EXPECT_EQ(timers, 0) << "no timer";
}

}  // namespace
