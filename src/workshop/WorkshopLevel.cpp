/*
 * Hooks the workshop into the level start and carries out the player module's scene requests in
 * the running level. A static initializer puts three functions into the parts table of
 * LevelControl. At level start one of them binds the shared scene object to that level and hands
 * the object to the player, which then reaches the level through the IWorkshopScene calls. The
 * level is held by Ref, so ShowWorkshop and MoveCamera do nothing once it is gone, while
 * FlyRewards just opens a form and needs no level.
 */
#include "workshop/WorkshopLevel.h"

#include "config/ManagerData.h"
#include "engine/core/TypeName.h"
#include "engine/world/Camera.h"
#include "engine/world/Node.h"
#include "framework/FindData.h"
#include "framework/forms/EnumUIForm.h"
#include "framework/forms/FormArguments.h"
#include "player/DataPlayer.h"
#include "player/ManagerCardTool.h"
#include "player/UserData.h"
#include "scene/CameraControl.h"
#include "scene/EntityData.h"
#include "scene/LevelControl.h"
#include "scene/SceneTapTargets.h"
#include "services/ItemResourceData.h"
#include "workshop/EntityBubbleTip.h"
#include "workshop/EntityWorkshop.h"
#include "workshop/WorkshopServices.h"

namespace Varnok {

namespace {

// The level's own player data comes first. The global lookup can still give null, so callers test
// the result.
DataPlayer* Player(LevelControl& level) {
    if (level.dataPlayer) return level.dataPlayer;
    return FindData<DataPlayer>();
}

/// The level keeps the open state for the supply car and the managers; an open workshop unlocks the
/// manager cards that wait for it.
void WorkshopBuildingRefresh(LevelControl& level) {
    DataPlayer* player = Player(level);
    if (!player) return;
    UserData& user = player->userData();
    // Written before the early return, so the stored flag also follows a workshop that is not
    // open.
    user.workShopOpen = player->IsWorkshopOpened();
    if (!user.workShopOpen) return;
    const DataManagerCard* cards = FindData<DataManagerCard>();
    if (!cards) return;
    // Each refresh passes over the whole card list again; an id without a table row is skipped.
    for (auto& [id, card] : user.dicManagerCards)
        if (const ManagerCardData* row = cards->GetManagerCardData(id)) ManagerCardTool::ManagerUnlock(card, *row);
}

// The workshop's level start: the records are made ready and the building and its bubble are shown
// through this scene at every entry.
const bool kWorkshopLevelRegistered = [] {
    // This runs during static initialization, so it just fills the slots. Player and tables are
    // looked up when a slot is called.
    LevelParts& parts = LevelControl::Parts();
    parts.initWorkshop = [](LevelControl& level) {
        // Bind comes first: a ShowWorkshop call made during InitWorkshop would otherwise find no
        // level, or the one bound before.
        WorkshopLevelScene::Current().Bind(&level);
        // A game without the workshop's tables has no workshop to start.
        DataPlayer* player = Player(level);
        if (player && Workshop::Data()) player->InitWorkshop(&WorkshopLevelScene::Current());
    };
    parts.isWorkshopUnlock = [](LevelControl& level) {
        DataPlayer* player = Player(level);
        return player && player->IsWorkshopUnlock();
    };
    parts.workshopBuildingRefresh = WorkshopBuildingRefresh;
    return true;
}();

}  // namespace

// One object serves all levels and lives until the program ends, so the pointer given to the
// player outlasts a level change.
WorkshopLevelScene& WorkshopLevelScene::Current() {
    static WorkshopLevelScene scene;
    return scene;
}

void WorkshopLevelScene::Bind(LevelControl* level) {
    level_ = engine::Ref<LevelControl>(level);
}

void WorkshopLevelScene::ShowWorkshop(engine::Vec3 position, bool withConstructionBubble) {
    (void)kWorkshopLevelRegistered;
    LevelControl* level = level_.Get();
    if (!level) return;
    // The bubble's callback keeps a Ref instead of the raw pointer, so it can tell whether the
    // level still exists when it runs.
    engine::Ref<LevelControl> self(level);
    if (withConstructionBubble)
        level->ShowEntity(
            EnumEntity::workshopInstallBubble, engine::TypeName<EntityBubbleTip>(),
            [self, position](engine::EntityLogic& bubble) {
                bubble.GetNode().SetWorldPosition(position);
                if (self) self->workshopBubbleEnity = engine::Ref<engine::EntityLogic>(&bubble);
            },
            EntityDataBubbleTip::Create());
    level->ShowEntity(
        EnumEntity::workshop, engine::TypeName<EntityWorkshop>(),
        [position](engine::EntityLogic& building) { building.GetNode().SetWorldPosition(position); },
        EntityDataWorkshop::Create(level));
}

void WorkshopLevelScene::MoveCamera(float x, float y, float seconds) {
    LevelControl* level = level_.Get();
    if (!level) return;
    // Without a camera control the main camera jumps to the spot at once and the duration is not
    // used.
    if (level->CameraControl) {
        level->CameraControl->GlideTo({x, y}, seconds);
    } else if (level->mainCamera) {
        level->mainCamera->position = {x, y};
    }
}

void WorkshopLevelScene::FlyRewards(const std::vector<std::shared_ptr<ItemResourceData>>& rewards, engine::Vec3 start) {
    if (rewards.empty()) return;
    SceneTapTarget::OpenForm(int(EnumUIForm::UIItemsFlyForm), std::any(UIItemsFlyParam::Create(rewards, start)));
}

}  // namespace Varnok
