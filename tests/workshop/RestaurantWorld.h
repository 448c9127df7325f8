/*
 * Provides the fixture and the event recorder on which restaurant tests are built. SetUp loads the
 * scene, gives the level an entity loader, hands the way-points to the controller and starts an
 * order, all before a cat is shown. Tests then show chefs and guests, and move time on with Run or
 * RunUntil. The controller's state is static and outlives a test, so TearDown has to clear it.
 */
#pragma once
// The open restaurant of stage 1 on the game's baked tables, prefabs and scene: the real player module
// with a cooking workshop order, the scene's way-points, and chefs and customers shown through a level
// loader of their own, without the rest of the level.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "framework/RandomUtility.h"
#include "framework/loaders/EntityLoader.h"
#include "player/PlayerTime.h"
#include "player/WorkshopOrder.h"
#include "scene/StageWorld.h"
#include "workshop/EntityWorkShopChuShi.h"
#include "workshop/EntityWorkShopGuKe.h"
#include "workshop/WorkShopController.h"

namespace restaurant_world {

using namespace Varnok;

/// The deliveries of one event class, each as the number `value` reads from it.
template <class E>
struct Heard {
    // Called at each delivery, so it must be set before the events of interest. Left as it is, it
    // records zeros and just the count is useful.
    std::function<int(const E&)> value = [](const E&) { return 0; };
    std::vector<int> values;
    // The handler holds the address of this object, so a copy of a Heard would still write into
    // the original.
    engine::EventHandler handler = engine::EventHandler::From(
        [this](engine::EventSender, engine::EventArgs& e) { values.push_back(value(static_cast<E&>(e))); });
    int Count() const { return int(values.size()); }
};

struct RestaurantWorld : stage_world::StageWorld {
    // Plain pointers to entities the loader shows; the fixture does not delete them, and an entry
    // can be null if showing failed.
    std::vector<EntityWorkShopChuShi*> chefs;
    std::vector<EntityWorkShopGuKe*> guests;

    void SetUp() override {
        StageWorld::SetUp();
        // A fixed seed makes random choices repeat from run to run.
        RandomUtility::SetRandom(std::make_shared<engine::Random>(3));
        std::string name = "Stage1";
        std::filesystem::path scene = test::BakedData() / "scenes" / name / (name + ".xml");
        engine::Node& added = world.AddChild(
            engine::BuildSceneTree(test_art::ReadBakedFile(scene), name + ".xml", test_art::Art().lookups));
        map = &LevelManager::On(*added.FindDeep("LevelManager"));
        map->FindParts();
        level = LevelControl::Create(map);
        level->entityLoader = EntityLoader::Create("RestaurantWorld", *shows, services.events);
        ASSERT_TRUE(map->WorkShopPoint);
        // Homes, door and seats come from these points, so they must be known before a chef or
        // guest appears.
        WorkShopController::InitPos(*map->WorkShopPoint);
        player->InitWorkshop(nullptr);
        Cook(1, 0);
    }
    void TearDown() override {
        if (level) {
            level->entityLoader->HideAllEntity();
            // Gives the hidden entities a few frames to leave before their loader is dropped.
            Run(0.1f);
            level->entityLoader = {};
            LevelControl::Release(level);
            level = nullptr;
        }
        WorkShopController::Clear();
        WorkShopController::StageClear();
        StageWorld::TearDown();
    }

    /// The going order: blueprint `blueprint` cooking step `completedStep` + 1 for an hour.
    WorkshopOrder& Cook(int blueprint, int completedStep) {
        auto& going = player->userData().workshopGoingOrder;
        // Destroys the previous order, so references obtained earlier from Order or Cook are no
        // longer valid.
        going.clear();
        auto order = std::make_unique<WorkshopOrder>();
        order->workshopOrderState = WorkshopOrderState::Building;
        order->configWorkshopOrderId = blueprint;
        order->completedStep = completedStep;
        order->beginOrderTimeTicks = PlayerTime::NowTicks();
        // 36,000,000,000 ticks at ten million a second are 3600 seconds.
        order->endOrderTimeTicks = order->beginOrderTimeTicks + 36'000'000'000LL;
        going.push_back(std::move(order));
        return *going.front();
    }
    WorkshopOrder& Order() { return *player->userData().workshopGoingOrder.front(); }

    EntityWorkShopChuShi& ShowChef(int index) {
        EntityWorkShopChuShi* shown = nullptr;
        level->ShowEntity(
            EnumEntity::Cat_chushi, engine::TypeName<EntityWorkShopChuShi>(),
            [&shown](engine::EntityLogic& e) { shown = dynamic_cast<EntityWorkShopChuShi*>(&e); },
            EntityDataWorkshopChuShi::Create(level, index));
        // The callback may come some frames after the request, so time moves on for up to ten
        // frames, a third of a second.
        for (int i = 0; i < 10 && !shown; ++i) Run(1.0f / 30);
        EXPECT_NE(shown, nullptr);
        chefs.push_back(shown);
        return *shown;
    }
    /// A customer of `seat`, taken from the free seats as the building takes it.
    EntityWorkShopGuKe* ShowGuest(int seat) {
        auto& free = WorkShopController::numbers;
        // Without this the seat would still count as free while occupied, and giving it back would
        // list it twice.
        free.erase(std::remove(free.begin(), free.end(), seat), free.end());
        EntityWorkShopGuKe* shown = nullptr;
        level->ShowEntity(
            EnumEntity::Cat_guke, engine::TypeName<EntityWorkShopGuKe>(),
            [&shown](engine::EntityLogic& e) { shown = dynamic_cast<EntityWorkShopGuKe*>(&e); },
            EntityDataWorkshopGuKe::Create(level, seat));
        for (int i = 0; i < 10 && !shown; ++i) Run(1.0f / 30);
        guests.push_back(shown);
        return shown;
    }
    // Looks the entity up by address among those the loader holds, so it does not depend on the
    // entity's own flags.
    bool Shown(const engine::EntityLogic& entity) const {
        for (engine::EntityLogic* e : level->entityLoader->GetAllEntities())
            if (e == &entity) return true;
        return false;
    }
    // Tests the condition before each step of 0.1 seconds, so one that already holds costs no
    // time, and once more after the last step. The state seen on success can be up to a step later
    // than the change itself.
    template <class F>
    bool RunUntil(F done, float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) {
            if (done()) return true;
            Run(0.1f);
        }
        return done();
    }
    template <class E>
    void Listen(Heard<E>& heard) {
        services.events.Subscribe(E::EventId(), heard.handler);
    }
    template <class E>
    void Fire(E* record) {
        services.events.Fire(this, record);
    }
    // Uses the controller's own notion of the same point, so tests agree with it on when a cat has
    // arrived.
    static bool Near(engine::Vec3 a, engine::Vec3 b) { return WorkShopController::SamePoint(a, b); }
};

}  // namespace restaurant_world
