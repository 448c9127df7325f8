#pragma once
// The scene test world with the game's own entity prefabs and tables: piles, areas, goods,
// coin labels and manager cats shown as the level shows them, over a stage record the test fills.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "SceneTestKit.h"
#include "TestPaths.h"
#include "app/DataModules.h"
#include "engine/anim/SkeletonData.h"
#include "engine/world/Sprite.h"
#include "framework/DataServices.h"
#include "framework/RandomUtility.h"
#include "framework/events/GoodsEvents.h"
#include "player/DataPlayer.h"
#include "player/GoodsCopy.h"
#include "player/StageData.h"
#include "scene/EnumEntity.h"

namespace scene_kit {

/// The stage record's goods as the machines' rules change them, on the real player module's record:
/// each change fires its event on the scene's event service, which the piles hear.
class GoodsShelf {
public:
    GoodsShelf(Varnok::DataPlayer& player, engine::EventService& events) : player_(player), events_(events) {}

    Varnok::StageData* Stage() { return &player_.userData().dicStageData[player_.userData().currentStage]; }
    std::unique_ptr<Varnok::FishCommodityData> RemoveCommodity(int storageId) {
        auto& goods = Stage()->dicCommodity[storageId];
        if (goods.empty()) return nullptr;
        auto good = std::move(goods.back());
        goods.pop_back();
        auto* e = Varnok::RemoveCommodityEventArgs::Create();
        e->storageId = storageId;
        e->fishCommodityData.push_back(Varnok::CopyOf(*good));
        events_.Fire(nullptr, e);
        return good;
    }
    void AddCommodity(int storageId, std::unique_ptr<Varnok::FishCommodityData> good) {
        Varnok::CommodityCopy copy = Varnok::CopyOf(*good);
        Stage()->dicCommodity[storageId].push_back(std::move(good));
        events_.Fire(nullptr, Varnok::AddCommodityEventArgs::Create(storageId, copy));
    }

    /// A new good of fish 1 in `state`, put into the storage with its event.
    Varnok::FishCommodityData& Stock(int storageId, Varnok::FishCommodityState state) {
        auto good = std::make_unique<Varnok::FishCommodityData>();
        good->id = ++lastId_;
        good->fishId = 1;
        good->state = state;
        Varnok::FishCommodityData& kept = *good;
        AddCommodity(storageId, std::move(good));
        return kept;
    }

private:
    Varnok::DataPlayer& player_;
    engine::EventService& events_;
    int lastId_ = 0;
};

/// The scene world over the game's prefabs (assets/entities) and baked tables; every sprite name
/// resolves, skeletons are read from assets/skeletons. Screens opened by taps are noted.
struct StageEntityWorld : SceneWorld {
    Varnok::test::DataServices data{Varnok::test::BakedData()};
    GoodsShelf goods{player, events};
    std::vector<std::pair<int, std::any>> openedForms;
    engine::Sprite anySprite;
    Varnok::LevelServices levelServicesBefore;
    Varnok::OwnerServices ownerServicesBefore;

    void SetUp() override {
        SceneWorld::SetUp();
        Varnok::test::AddGameConfig(data.config);
        ASSERT_TRUE(data.data->Start(Varnok::DataModuleOrder()));
        ASSERT_TRUE(data.PreloadAndLoad());
        namespace fs = std::filesystem;
        for (const char* name :
             {"cunchu_MachineCommodity", "cunchu_BigArea", "fishCommodity", "Cat_JingLi", "droppedCoins"})
            fs::copy_file(varnok::test::SourceDir() / "assets/entities" / (std::string(name) + ".xml"),
                          folder / "entities" / (std::string(name) + ".xml"), fs::copy_options::overwrite_existing);
        engine::SceneLookups lookups;
        lookups.sprite = [this](std::string_view) { return &anySprite; };
        lookups.skeleton = [](std::string_view name) -> std::shared_ptr<const engine::SkeletonData> {
            return engine::SkeletonData::Load(varnok::test::SourceDir() / "assets/skeletons" /
                                              (std::string(name) + ".xml"))
                .data;
        };
        entities->Shutdown();
        shows.reset();
        entities =
            std::make_unique<engine::EntityManager>(*resources, world, engine::EntityManager::PrefabBuilder(lookups));
        shows = std::make_unique<Varnok::EntityShowService>(
            *entities, events, [this](std::int32_t id) -> std::optional<Varnok::EntityRow> {
                auto it = rows.find(id);
                return it == rows.end() ? std::nullopt : std::optional(it->second);
            });
        ownerServicesBefore = Varnok::EntityLogicEx::Services();
        levelServicesBefore = Varnok::LevelControl::Services();
        Varnok::EntityLogicEx::SetServices({&events, nullptr, shows.get()});
        Varnok::LevelServices services = Varnok::LevelControl::Services();
        services.entities = shows.get();
        services.openForm = [this](int id, std::any argument) { openedForms.emplace_back(id, std::move(argument)); };
        Varnok::LevelControl::SetServices(services);
        using Varnok::EnumEntity;
        rows[int(EnumEntity::cunchu_MachineCommodity)] = {"entities/cunchu_MachineCommodity.xml", "Piles"};
        rows[int(EnumEntity::cunchu_BigArea)] = {"entities/cunchu_BigArea.xml", "Piles"};
        rows[int(EnumEntity::fishCommodity)] = {"entities/fishCommodity.xml", "Goods"};
        rows[int(EnumEntity::Cat_JingLi)] = {"entities/Cat_JingLi.xml", "Cats"};
        rows[int(EnumEntity::droppedCoins)] = {"entities/droppedCoins.xml", "Coins"};
        loader = Varnok::EntityLoader::Create("Test", *shows, events);
        Varnok::RandomUtility::SetRandom(std::make_shared<engine::Random>(7));
    }
    void TearDown() override {
        loader.Reset();
        Varnok::RandomUtility::SetRandom(nullptr);
        // The services above point into this fixture; what comes after it gets back what it had.
        Varnok::LevelControl::SetServices(levelServicesBefore);
        Varnok::EntityLogicEx::SetServices(ownerServicesBefore);
        SceneWorld::TearDown();
    }

    /// Shows an entity of `kind` with `logic` through a loader of the test, as the level would,
    /// and returns it once shown.
    template <class Logic>
    Logic* Show(Varnok::EnumEntity kind, Varnok::EntityData* record) {
        Logic* shown = nullptr;
        loader->ShowEntity(
            int(kind), engine::TypeName<Logic>(),
            [&shown](engine::EntityLogic& logic) { shown = dynamic_cast<Logic*>(&logic); }, Varnok::ShowRecord(record));
        for (int i = 0; i < 5 && !shown; ++i) Frame();
        return shown;
    }
    engine::Pooled<Varnok::EntityLoader> loader;
};

}  // namespace scene_kit
