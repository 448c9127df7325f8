/*
 * Builds a small game world without a window, in which vehicle tests run real entities frame by
 * frame. SetUp loads the data modules, creates the records and hooks the entity, level and
 * skeleton services to this fixture; TearDown unhooks them again. A test then lays a route table,
 * fills storages and shows vehicles or machines, in that order, since the vehicles drive on the
 * table. Time passes only through Frame, which RunUntil repeats until a condition holds. Orders
 * and goods go through the player module, so vehicles hear of them as they do in play, and the
 * counting helpers read the stage record that vehicles and machines share.
 */
#pragma once
// A headless stage for the vehicles' tests: the game's data modules, the real vehicle assets shown
// through the entity service, a route table of simple points, a settable clock and pointer.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "app/DataModules.h"
#include "config/ManagerData.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/anim/Tween.h"
#include "engine/core/Files.h"
#include "engine/services/EntityManager.h"
#include "engine/services/Platform.h"
#include "engine/services/Resources.h"
#include "engine/services/SceneFile.h"
#include "engine/world/Camera.h"
#include "engine/world/Node.h"
#include "engine/world/SortingGroup.h"
#include "engine/world/TileLayer.h"
#include "framework/DataServices.h"
#include "framework/TimeUtility.h"
#include "framework/loaders/OwnerRecords.h"
#include "player/CarTool.h"
#include "player/DataPlayer.h"
#include "player/ManagerCardTool.h"
#include "player/ProductOrder.h"
#include "player/StageData.h"
#include "player/UserData.h"
#include "scene/EntityLogic.h"
#include "scene/EntityMachine.h"
#include "scene/EntityShowService.h"
#include "scene/LevelControl.h"
#include "scene/LevelLogicNames.h"
#include "scene/ScenePointer.h"
#include "scene/vehicles/CarController.h"
#include "scene/vehicles/EntityCar.h"
#include "scene/vehicles/EntityVehicle.h"
#include "scene/vehicles/VehicleServices.h"

namespace vehicle_kit {

namespace fs = std::filesystem;
using Lists = std::vector<std::vector<engine::Vec3>>;

// Every call gives the same moment, so clock time stands still while frames run and only the dt
// passed to Frame moves things on. The zero offset makes local time equal to UTC.
class Clock final : public engine::IClock {
public:
    std::int64_t NowUnixMs() const override { return 1'780'000'000'000; }
    std::int32_t UtcOffsetSeconds() const override { return 0; }
};

/// Data modules, entity service and route table for one test.
struct VehicleWorld : ::testing::Test {
    Varnok::test::DataServices services{Varnok::test::BakedData()};
    fs::path folder;
    engine::TweenManager tweens;
    engine::Node world{"World"};
    // Members are destroyed in reverse order, so the owner goes before the show service, that
    // before the entity manager, and that before the resources and the world node it refers to.
    std::unique_ptr<engine::Resources> resources;
    std::unique_ptr<engine::EntityManager> entities;
    std::unique_ptr<Varnok::EntityShowService> shows;
    std::unique_ptr<Varnok::OwnerRecords> owner;
    engine::Camera camera;
    Varnok::ScenePointer pointer;
    std::unique_ptr<engine::Node> carPoint;
    // Borrowed from the data services; null until SetUp has loaded them.
    Varnok::DataPlayer* player = nullptr;
    // Shared by the entity prefabs, the vehicles and the stage scenes, so a skeleton file is
    // parsed once per test.
    std::map<std::string, std::shared_ptr<const engine::SkeletonData>> skeletons;
    // Requests to open a form land here as id and argument instead of opening a screen; a test
    // reads them back in the order they came.
    std::vector<std::pair<int, std::any>> openedForms;

    void SetUp() override {
        // Set before the data modules start, so that whatever they read from the clock is already
        // the fixed time.
        Varnok::TimeUtility::SetClock(std::make_shared<Clock>());
        Varnok::test::AddGameConfig(services.config);
        ASSERT_TRUE(services.data->Start(Varnok::DataModuleOrder()));
        ASSERT_TRUE(services.PreloadAndLoad());
        player = &services.data->Get<Varnok::DataPlayer>();
        ASSERT_NE(player->StageData(), nullptr);
        player->openGuide = false;
        // The manager cards and vehicle records a level entry makes.
        for (const Varnok::ManagerCardData* row :
             services.data->Get<Varnok::DataManagerCard>().GetAllManagerCardData()) {
            // The row's id is both the key and the constructor argument. A card that already
            // exists is kept, and either way it is brought up to date from its row.
            auto& card = player->userData().dicManagerCards.try_emplace(row->Id(), row->Id()).first->second;
            Varnok::ManagerCardTool::Update(*row, card);
        }
        // Has to run before a test calls Car, which looks a record up with at() and throws if it
        // is missing.
        Varnok::CarTool::InitCarBaseData();
        // The test's name and the process id keep tests that run side by side out of each other's
        // folder; what an earlier run may have left there is deleted first.
        folder = varnok::test::BinaryDir() / "test-vehicles" /
                 (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                  std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "entities");
        fs::path assets = varnok::test::SourceDir() / "assets";
        for (const char* name : {"car_ship.xml", "car_qiche.xml", "car_wurenji.xml", "fishCommodity.xml"})
            fs::copy_file(assets / "entities" / name, folder / "entities" / name);
        engine::SceneLookups lookups;
        // Static, because prefabs keep the pointer after SetUp has returned. Every sprite name
        // gets this one blank sprite, so no image is needed.
        static engine::Sprite anySprite;
        lookups.sprite = [](std::string_view) { return &anySprite; };
        // The asset path is captured by value since the lookup is called long after SetUp has
        // ended. The reference into the map stores the loaded skeleton for the next caller.
        lookups.skeleton = [this, assets](std::string_view name) -> std::shared_ptr<const engine::SkeletonData> {
            auto& data = skeletons[std::string(name)];
            if (!data) data = engine::SkeletonData::Load(assets / "skeletons" / (std::string(name) + ".xml")).data;
            return data;
        };
        resources = std::make_unique<engine::Resources>(engine::ResourceMode::Editor, folder);
        entities =
            std::make_unique<engine::EntityManager>(*resources, world, engine::EntityManager::PrefabBuilder(lookups));
        // Stands in for the entity table: 121 serves ships, 123 the road vehicles, 127 the drone
        // and 120 the goods they carry. An id outside these four gives no row.
        std::map<int, Varnok::EntityRow> rows{{121, {"entities/car_ship.xml", "Vehicles", 60, 8, 60, 0}},
                                              {123, {"entities/car_qiche.xml", "Vehicles", 60, 8, 60, 0}},
                                              {127, {"entities/car_wurenji.xml", "Vehicles", 60, 8, 60, 0}},
                                              {120, {"entities/fishCommodity.xml", "Goods", 60, 64, 60, 0}}};
        shows = std::make_unique<Varnok::EntityShowService>(
            *entities, services.events, [rows](std::int32_t id) -> std::optional<Varnok::EntityRow> {
                auto it = rows.find(id);
                return it == rows.end() ? std::nullopt : std::optional(it->second);
            });
        Varnok::OwnerServices owned{&services.events, nullptr, shows.get()};
        // These service pointers are static and lead to members of this fixture, so each one set
        // here is cleared again in TearDown.
        Varnok::EntityLogicEx::SetServices(owned);
        Varnok::EntityLogicWithData::SetTweens(&tweens);
        Varnok::LevelServices level;
        level.events = &services.events;
        level.entities = shows.get();
        level.camera = &camera;
        level.tweens = &tweens;
        level.pointer = &pointer;
        level.openForm = [this](int id, std::any argument) { openedForms.emplace_back(id, std::move(argument)); };
        Varnok::LevelControl::SetServices(level);
        owner = std::make_unique<Varnok::OwnerRecords>("test", owned);
        Varnok::Vehicles::SetSkeletons(lookups.skeleton);
    }
    void TearDown() override {
        // The order matters: entities are released and shut down while the static services still
        // exist, and only then are the services cleared, so that a logic being hidden can still
        // reach them.
        owner.reset();
        entities->Shutdown();
        Varnok::LevelControl::SetServices({});
        Varnok::Vehicles::SetSkeletons({});
        Varnok::EntityLogicEx::SetServices({});
        Varnok::EntityLogicWithData::SetTweens(nullptr);
        Varnok::TimeUtility::SetClock(nullptr);
        fs::remove_all(folder);
    }

    /// The route table over `vehicles`: entry i is vehicle 1001 + i.
    void Routes(const std::vector<Lists>& vehicles) {
        // Builds the same tree a stage scene has, so InitPos reads both alike: vehicles[5][2][0]
        // becomes carPoint, car_1006, list_2, p0. An entry without lists still gets its car node,
        // which keeps the numbering intact.
        carPoint = std::make_unique<engine::Node>("carPoint");
        for (std::size_t v = 0; v < vehicles.size(); ++v) {
            engine::Node& car = carPoint->AddChild("car_" + std::to_string(1001 + v));
            for (std::size_t l = 0; l < vehicles[v].size(); ++l) {
                engine::Node& list = car.AddChild("list_" + std::to_string(l));
                for (std::size_t k = 0; k < vehicles[v][l].size(); ++k)
                    list.AddChild("p" + std::to_string(k)).SetWorldPosition(vehicles[v][l][k]);
            }
        }
        Varnok::CarController::InitPos(*carPoint);
    }

    /// The route table of a real stage scene; its map stays in `stageMap`.
    void StageRoutes(int stage = 1) {
        fs::path file = varnok::test::SourceDir() / "assets/scenes" / ("Stage" + std::to_string(stage)) /
                        ("Stage" + std::to_string(stage) + ".xml");
        std::string text = engine::Files::ReadText(file);
        engine::SceneLookups lookups;
        static engine::Sprite any;
        lookups.sprite = [](std::string_view) { return &any; };
        lookups.skeleton = [this](std::string_view name) -> std::shared_ptr<const engine::SkeletonData> {
            auto& data = skeletons[std::string(name)];
            if (!data)
                data = engine::SkeletonData::Load(varnok::test::SourceDir() / "assets/skeletons" /
                                                  (std::string(name) + ".xml"))
                           .data;
            return data;
        };
        stageMap = engine::BuildSceneTree(text, file.filename().string(), lookups);
        // A failed assertion only leaves this helper, which is why it returns nothing; the test
        // itself goes on with the failure recorded.
        ASSERT_NE(stageMap, nullptr);
        engine::Node* points = stageMap->FindDeep("carPoint");
        ASSERT_NE(points, nullptr);
        Varnok::CarController::InitPos(*points);
    }
    // Null until StageRoutes is called and replaced by each further call, so pointers to its nodes
    // or layers do not outlast the next stage.
    std::unique_ptr<engine::Node> stageMap;

    /// Whether a point of the stage map lies on a road tile or on a paved bay or yard.
    bool OnRoad(engine::Vec3 p) const {
        // A tile in either layer is enough. Without a stage map, or where a layer is missing,
        // there is nothing to find and the answer is false.
        for (const char* name : {"road_layer", "tree_layer"}) {
            engine::Node* node = stageMap ? stageMap->FindDeep(name) : nullptr;
            auto* layer = node ? node->Get<engine::TileLayer>() : nullptr;
            if (layer && layer->TileAt(layer->WorldToCell(p.xy()))) return true;
        }
        return false;
    }

    Varnok::StageData& Stage() { return *player->StageData(); }
    Varnok::CarBaseData& Car(int id) { return Stage().dicCars.at(id); }
    /// Gives a storage room for `goods` goods of weight 2.
    void Capacity(int storageId, int goods) {
        // Storages below 18 are measured by weight, the others by number of goods: room for 20 is
        // stored as 40 in storage 1 and as 20 in storage 30.
        player->userData().dicCommodityNum[storageId] = storageId < 18 ? 2 * goods : goods;
    }
    void Stock(int storageId, int count, int state = 1) {
        for (int i = 0; i < count; ++i) {
            auto good = std::make_unique<Varnok::FishCommodityData>();
            // The id is drawn from the stage's own set of used ids, so it differs from every good
            // already there; EachGoodOnce depends on that. Adding through the player lets a
            // waiting car learn of the arrival.
            good->id = Varnok::UniqueIDManager::GetNextID(Stage().usedIDs);
            good->fishId = 1;
            good->state = Varnok::FishCommodityState(state);
            player->AddCommodity(1, storageId, std::move(good));
        }
    }
    // Indexing adds an empty storage when the id is unknown, so asking about one gives 0 and does
    // not throw.
    int Count(int storageId) { return int(Stage().dicCommodity[storageId].size()); }

    /// Shows a vehicle copy and runs frames until it is shown.
    template <class T>
    T& Show(int vehicleId, int index) {
        // Vehicle 1001 is the one shown as a ship, with its own record type and prefab. The cast
        // gives both branches below a common pointer type.
        bool ship = vehicleId == 1001;
        Varnok::EntityData* record =
            ship ? static_cast<Varnok::EntityData*>(Varnok::EntityDataShip::Create(vehicleId, index, nullptr, nullptr))
                 : Varnok::EntityDataCar::Create(vehicleId, index, nullptr);
        return ShowAs<T>(ship ? 121 : 123, record);
    }
    /// Shows an entity of `kind` with the logic T and its record, and runs frames until it is shown.
    template <class T>
    T& ShowAs(int kind, Varnok::EntityData* record) {
        T* shown = nullptr;
        // The logic class is chosen by its type name, and the callback hands it back once the
        // entity is up. The cast leaves the pointer null if another class was created, which then
        // counts as not shown.
        owner->ShowEntity(
            kind, engine::TypeName<T>(), [&shown](engine::EntityLogic& logic) { shown = dynamic_cast<T*>(&logic); },
            Varnok::ShowRecord(record));
        // Showing may take several frames, so up to ten are run; the callback writes to a local
        // variable and has to fire within them.
        for (int i = 0; i < 10 && !shown; ++i) Frame();
        EXPECT_NE(shown, nullptr);
        return *shown;
    }

    void Frame(float dt = 1.0f / 60) {
        // Events come first, so an order stopped or a car woken between two frames is known before
        // anything moves. Destroyed nodes are flushed only after all updates, and the pointer
        // closes the frame.
        services.events.Update();
        resources->Update();
        entities->Update(dt, dt);
        tweens.Update(dt, dt);
        world.UpdateTree(dt);
        engine::Node::FlushDestroyed();
        pointer.EndFrame(dt);
    }
    /// Runs frames until `done` or `seconds` pass; true when done.
    template <class F>
    bool RunUntil(F done, float seconds, float dt = 1.0f / 60) {
        // The condition is called before each frame and once more after the last, so it may also
        // gather values along the way. 300 seconds at 0.05 are about 6000 frames.
        for (int i = 0; i < int(seconds / dt); ++i) {
            if (done()) return true;
            Frame(dt);
        }
        return done();
    }

    /// A built machine of the stage record, shown as the level shows it.
    void Machine(int machineId, const char* skeleton) {
        // A record that is already there is kept, but its id, level and progress are overwritten
        // so that the machine counts as built.
        Varnok::MachineBaseData& saved =
            Stage().dicMachine.try_emplace(machineId, Varnok::MachineBaseData(0, machineId)).first->second;
        saved.id = machineId;
        saved.level = 1;
        saved.progress = 1;
        // Indexing creates the machine's slot with nothing in it, which is why AllGoods has to
        // skip null slots.
        Stage().dicMachineHaveFish[machineId];
        auto node = std::make_unique<engine::Node>("machine_" + std::to_string(machineId));
        // The sorting group and the skeleton child are put in place before the machine logic is
        // added and initialised.
        node->Add<engine::SortingGroup>();
        auto load = engine::SkeletonData::Load(varnok::test::SourceDir() / "assets/skeletons" /
                                               (std::string(skeleton) + ".xml"));
        ASSERT_TRUE(load.data) << load.error;
        node->AddChild("skeleton").Add<engine::SkeletonRenderer>(load.data);
        auto& machine = node->Add<Varnok::EntityMachine>();
        // The machine does not go through the entity service, so its start-up calls are made by
        // hand, first OnInit and then OnShow with its record.
        machine.OnInit({});
        machine.OnShow(Varnok::ShowRecord(Varnok::EntityDataMachine::Create(machineId, 0, nullptr)));
        // The world takes ownership, and from then on the machine is updated with the tree in
        // Frame. The reference above stays good because only the owning pointer moves.
        world.AddChild(std::move(node));
    }
    /// Accepts an order from its notice board, as the order screen does; it runs unless one already does.
    Varnok::ProductOrder& OpenOrder(Varnok::ProductOrderType type, int count, Varnok::FishCommodityState state) {
        auto order = std::make_unique<Varnok::ProductOrder>();
        order->productOrderType = type;
        order->needProductCount = count;
        order->needFishCommodityState = state;
        // Taken before the pointer is moved away, since the caller needs the order after it has
        // left this function.
        Varnok::ProductOrder& kept = *order;
        auto& board = type == Varnok::ProductOrderType::Workshop ? Stage().noticeBoardWorkshopOrders
                                                                 : Stage().noticeBoardNormalOrders;
        // Orders still lying on this board are dropped, so the new one is the only one there when
        // it is accepted.
        board.clear();
        board.push_back(std::move(order));
        player->OpenProductOrder(kept, false);
        return kept;
    }

    /// Every good of the stage: in storages, in machines and on vehicles; each must be there once.
    std::vector<const Varnok::FishCommodityData*> AllGoods() {
        // The pointers are borrowed: goods change hands and may be destroyed as frames run, so the
        // list is good only until the next one.
        std::vector<const Varnok::FishCommodityData*> all;
        for (const auto& [id, goods] : Stage().dicCommodity)
            for (const auto& good : goods) all.push_back(good.get());
        for (const auto& [id, good] : Stage().dicMachineHaveFish)
            if (good) all.push_back(good.get());
        for (const auto& [id, car] : Stage().dicCars)
            for (const auto& load : car.haveFish)
                for (const auto& good : load) all.push_back(good.get());
        return all;
    }
    bool EachGoodOnce() {
        auto all = AllGoods();
        std::set<int> ids;
        for (const auto* good : all) ids.insert(good->id);
        // A good found twice adds to the list but not to the set: five entries with one id
        // repeated give 4 against 5. A lost good is not noticed here; a test that cares compares
        // the size of AllGoods as well. An empty stage passes.
        return ids.size() == all.size();
    }
};

}  // namespace vehicle_kit
