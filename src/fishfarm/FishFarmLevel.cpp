/*
 * Builds a level's ponds, cats and counters from the stage record. Install puts these functions
 * into the level controller's slots. The Init functions walk the stage and call a Create function
 * for an entity, which passes ShowEntity a data record and a callback. The callbacks of cells and
 * cats enter the entity in the controller's lists, and the last cell or feeding cat to arrive sets
 * off the feeding assignment.
 */
#include "fishfarm/FishFarmLevel.h"

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/world/Node.h"
#include "fishfarm/EntityCatCatch.h"
#include "fishfarm/EntityCatFisher.h"
#include "fishfarm/EntityFish.h"
#include "fishfarm/EntityFishondWarehouse.h"
#include "fishfarm/FishFarmContext.h"
#include "player/StageData.h"
#include "scene/LevelControl.h"
#include "scene/LevelManager.h"

namespace Varnok::FishFarmLevel {

namespace {

// Null without a player or a stage; the callers test for it.
StageData* Stage() {
    DataPlayer* player = FishFarm::Player();
    return player ? player->StageData() : nullptr;
}

/// Where a new cat stands: its saved place, else pond 1's lower-left cell.
engine::Vec3 CatPlace(const LevelControl& level, const engine::OrderedMap<int, engine::Vec3>* saved, int index) {
    // Of a saved place only x and y are used; z is set to 0.
    if (saved)
        if (const engine::Vec3* at = saved->Get(index)) return {at->x, at->y, 0};
    if (!level.levelManager) return {};
    engine::Vec2 at = level.levelManager->GridToWorld(level.levelManager->GetMinGridPosition(1));
    return {at.x, at.y, 0};
}

/// At stage entry the assignment waits for the last cell and the last feeding cat.
void CheckWhenAllShown(LevelControl& level) {
    // The callbacks of cells and of feeding cats both come here, since either kind may finish
    // last. A feeding cat added later passes again once the list has reached the stage's new
    // amount.
    const StageData* stage = Stage();
    if (stage && level.createFishCount == level.fishCount && int(level.entityCatFishers.size()) == stage->feedCatAmount)
        level.CheckFeedFish();
}

}  // namespace

void Install() {
    LevelParts& parts = LevelControl::Parts();
    parts.initFishpondWarehouse = InitFishpondWarehouse;
    parts.initFish = InitFish;
    parts.initFishingCat = InitFishingCat;
    parts.initFeedCat = InitFeedCat;
    parts.checkFeedFish = CheckFeedFish;
    parts.createFishingCat = CreateFishingCat;
    parts.createFisherCat = CreateFisherCat;
    parts.createFishpondWarehouse = CreateFishpondWarehouse;
    parts.onOpenFishPond = OnOpenFishPond;
}

void InitFishpondWarehouse(LevelControl& level) {
    const StageData* stage = Stage();
    if (!stage) return;
    // A pond still closed gets no counter here.
    for (const auto& [id, pond] : stage->dicFishpond)
        if (pond.isOpend) level.CreateFishpondWarehouse(id);
}

void CreateFishpondWarehouse(LevelControl& level, int fishpondId) {
    LevelManager* map = level.levelManager;
    level.ShowEntity(
        EnumEntity::fishpond_warehouse, engine::TypeName<EntityFishondWarehouse>(),
        [map, fishpondId](engine::EntityLogic& counter) {
            // Without an anchor the counter is still shown, at the place it already has.
            engine::Node* anchor = map ? map->GetFishpondWarehousePosNode(fishpondId) : nullptr;
            if (anchor)
                counter.GetNode().SetWorldPosition(anchor->WorldPosition());
            else
                engine::Log::Error("The level map has no warehouse anchor for pond {}.", fishpondId);
        },
        EneityDataFishpondWarehouse::Create(fishpondId, &level));
}

void OnOpenFishPond(LevelControl& level, int fishpondId) {
    auto pond = level.entityFishes.find(fishpondId);
    // A pond that has no cells shown yet needs no redraw.
    if (pond == level.entityFishes.end()) return;
    for (auto& [group, cells] : pond->second)
        for (auto& ref : cells)
            if (auto* cell = dynamic_cast<EntityFish*>(ref.Get())) cell->ChangeStatus();
}

void InitFish(LevelControl& level) {
    // Both counters restart together: the loop below raises `fishCount`, the show callbacks raise
    // `createFishCount`, and their match means that the cells are complete.
    level.fishCount = 0;
    level.createFishCount = 0;
    StageData* stage = Stage();
    if (!stage || !level.levelManager) return;
    for (auto& [pondId, groups] : stage->fishpondFishes)
        for (auto& [group, cells] : groups)
            for (auto& cell : cells) {
                // Counted before the cell is requested, so that its callback compares against a
                // number that includes it.
                ++level.fishCount;
                CreateFish(level, pondId, group, *cell);
            }
}

void CreateFish(LevelControl& level, int fishpond, int group, FishEntityLocalData& cell) {
    // The map is used without a test, so a caller has to make sure that the level has one, as
    // InitFish does.
    LevelManager* map = level.levelManager;
    GridCell min = map->GetMinGridPosition(fishpond);
    // A cell's place is relative to its pond: with the pond's lower-left cell at (4, 10), place
    // (2, 5) is grid cell (6, 15).
    GridCell at{min.x + cell.pos.x, min.y + cell.pos.y};
    engine::Vec2 world = map->GridToWorld(at);
    // The callback holds a Ref instead of the bare reference and does nothing when it finds the
    // Ref empty.
    engine::Ref<LevelControl> self(&level);
    level.ShowEntity(
        EnumEntity::Fish, engine::TypeName<EntityFish>(),
        [self, fishpond, group](engine::EntityLogic& entity) {
            if (!self) return;
            // The first cell of a pond or group creates its entry. The cell is listed and counted
            // before the check, which may start an assignment that reads these lists.
            self->entityFishes[fishpond][group].emplace_back(&entity);
            ++self->createFishCount;
            CheckWhenAllShown(*self);
        },
        EneityDataFish::Create(&cell, fishpond, {at.x, at.y}, {world.x, world.y, 0}, map, &level));
}

void InitFishingCat(LevelControl& level) {
    const StageData* stage = Stage();
    // Cat numbers start at 1 and are the keys of the saved places. Without a stage the loop does
    // not run.
    for (int i = 1; stage && i <= stage->fishingCatAmount; ++i) level.CreateFishingCat(i);
}

void InitFeedCat(LevelControl& level) {
    const StageData* stage = Stage();
    for (int i = 1; stage && i <= stage->feedCatAmount; ++i) level.CreateFisherCat(i);
}

void CreateFishingCat(LevelControl& level, int index) {
    const StageData* stage = Stage();
    // Without a stage there are no saved places, and CatPlace falls back to pond 1.
    engine::Vec3 at = CatPlace(level, stage ? &stage->fishingCatPosition : nullptr, index);
    engine::Ref<LevelControl> self(&level);
    level.ShowEntity(
        EnumEntity::Cat_catch, engine::TypeName<EntityCatCatch>(),
        [self](engine::EntityLogic& cat) {
            if (self) self->entityCatCatches.emplace_back(&cat);
        },
        EneityDataCatCatch::Create(level.levelManager, &level, at, index));
}

void CreateFisherCat(LevelControl& level, int index) {
    const StageData* stage = Stage();
    engine::Vec3 at = CatPlace(level, stage ? &stage->feedCatPosition : nullptr, index);
    engine::Ref<LevelControl> self(&level);
    level.ShowEntity(
        EnumEntity::Cat_fisher, engine::TypeName<EntityCatFisher>(),
        [self](engine::EntityLogic& cat) {
            if (!self) return;
            // The cat joins the list first, because the check compares the list's size with the
            // stage's amount.
            self->entityCatFishers.emplace_back(&cat);
            CheckWhenAllShown(*self);
        },
        EneityDataCatFisher::Create(level.levelManager, &level, at, index));
}

void HideFish(LevelControl& level, int entityId) {
    level.HideEntity(entityId);
}

}  // namespace Varnok::FishFarmLevel
