/*
 * Decides what the stage list shows and carries out the move to the next stage. The list and price
 * functions only compute from their arguments, while OpenStage changes the player's data, fires
 * events and then reaches the screens through two callbacks. GameScreens supplies those callbacks
 * for the real form manager.
 */
#include "screens/StageRules.h"

#include <algorithm>
#include <string_view>

#include "config/ProductionData.h"
#include "engine/services/FormManager.h"
#include "framework/events/MissionEvents.h"
#include "framework/events/SceneEvents.h"
#include "framework/events/ScreenEvents.h"
#include "framework/forms/FormArguments.h"
#include "framework/forms/UIExtension.h"
#include "player/DataPlayer.h"
#include "player/PlayerServices.h"
#include "player/UserData.h"

namespace Varnok {

// With stage 3 of 5 the order is 0, 5, 4, 3, 2, 1. With stage 3 of 4 there is no preview, which
// gives 0, 4, 3, 2, 1.
std::vector<int> StageRules::ListOrder(int stageId, int maxStageId) {
    std::vector<int> ids{0};
    if (stageId + 1 < maxStageId) ids.push_back(stageId + 2);
    if (stageId < maxStageId) ids.push_back(stageId + 1);
    for (int id = stageId; id >= 1; --id) ids.push_back(id);
    return ids;
}

StageCellKind StageRules::KindOf(int cellId, int stageId) {
    if (cellId <= 0) return StageCellKind::Teaser;
    // Tested before the reached range, which would otherwise take in cell 1.
    if (cellId == 1) return StageCellKind::First;
    if (cellId <= stageId) return StageCellKind::Reached;
    if (cellId == stageId + 1) return StageCellKind::Next;
    if (cellId == stageId + 2) return StageCellKind::Preview;
    return StageCellKind::Other;
}

bool StageRules::CanOpen(const DRStage& row, const UserData& user) {
    auto gold = engine::BigInt::Parse(row.StageGoldCost);
    // A gold cost that doesn't parse as a number keeps the stage closed.
    return gold && user.catCoin >= row.StageJellyCost && *gold <= user.coin;
}

float StageRules::LocationValue(float viewportHeight, float contentHeight, float childY) {
    const float range = contentHeight - viewportHeight;
    if (range <= 0) return 1;  // everything is in view already
    // With a viewport of 1000, content of 3000 and childY -1500, the offset is 1000 of a range of
    // 2000, so the result is 0.5. A child at -200 can't be centred and clamps to 1, the top.
    return 1 - std::clamp((-0.5f * viewportHeight - childY) / range, 0.0f, 1.0f);
}

std::vector<ItemResourceData> StageRules::UnlockItems(const DRStage& row, const IRewardCatalog& catalog) {
    std::vector<ItemResourceData> items;
    for (int machineId : row.UnlockMachine)
        if (machineId > 0)
            items.push_back(
                ItemResourceData::Create(int(EnumItemType::Machine), machineId, engine::BigInt(1), 1, 3, catalog));
    if (auto reward = ItemResourceData::Create(row.StageReward, catalog)) items.push_back(std::move(*reward));
    if (row.UnlockManager > 0)
        items.push_back(
            ItemResourceData::Create(int(EnumItemType::Manager), row.UnlockManager, engine::BigInt(1), 0, 1, catalog));
    return items;
}

bool StageRules::OpenStage(DataPlayer& player, const DataStageTable& stages, int cellId, const Screens& screens) {
    UserData& user = player.userData();
    // Recorded before the price check, so refused taps are counted too.
    if (Tracking* track = PlayerServices::Track()) track->ClickStageExpandBtnEvent(user.stageId);
    const StageTableData* stage = stages.GetStageTableData(cellId);
    if (!stage || !CanOpen(stage->Row(), user)) return false;
    player.AddCatCoin(-stage->Row().StageJellyCost);
    // user is a reference into the player, so the stageId read below is the one this call leaves
    // behind.
    player.OpenNextStage();
    PlayerServices::Fire(
        &player, PopUIEventArgs::Create(EnumUIForm::UINewStageForm, UINewStageParam::Create(user.stageId), false));
    PlayerServices::Fire(&player, MissionEnterStageEventArgs::Create(user.stageId));
    if (const StageTableData* reached = stages.GetStageTableData(user.stageId))
        player.AddReward(reached->Row().StageReward);
    // Closing comes before the curtain opens; the other way round the curtain would be closed with
    // the rest.
    if (screens.closeAll) screens.closeAll();
    const StageTableData* current = stages.GetStageTableData(user.currentStage);
    const int sceneId = current ? current->Row().SceneId : 0;
    // The scene id is copied, but the player is captured by reference and must outlive the
    // curtain.
    if (screens.openCurtain)
        screens.openCurtain(
            [&player, sceneId] { PlayerServices::Fire(&player, ChangeSceneEventArgs::Create(sceneId)); });
    return true;
}

StageRules::Screens StageRules::GameScreens(engine::FormManager& ui) {
    Screens screens;
    // Every form goes, the permanent ones too: the new scene opens its own.
    screens.closeAll = [&ui] { ui.CloseAllLoadedForms(); };
    screens.openCurtain = [&ui](std::function<void()> switchScene) {
        UIExtension::OpenDownloadForm(
            ui, std::any(static_cast<UIFormArgument*>(UIDownloadParam::Create(std::move(switchScene)))));
    };
    return screens;
}

}  // namespace Varnok
