#pragma once
// The stage list's order and cell kinds, and the stage change that opens the next stage.

#include <functional>
#include <vector>

#include "services/ItemResourceData.h"

namespace engine {
class FormManager;
}

namespace Varnok {

class DataPlayer;
class DataStageTable;
class UserData;
struct DRStage;

/// What a cell of the stage list shows: the teaser on top, stage 1, a stage reached, the next
/// stage with its price, the one after it as a preview, or nothing more.
enum class StageCellKind { Teaser, First, Reached, Next, Preview, Other };

/// The rules of the stage list and of the stage change.
class StageRules {
public:
    /// Cell ids from the top: the teaser (0), s + 2 and s + 1 when they exist, then s down to 1.
    static std::vector<int> ListOrder(int stageId, int maxStageId);
    static StageCellKind KindOf(int cellId, int stageId);
    /// The next stage's price is met: enough cat coins, and the coins reach its threshold.
    static bool CanOpen(const DRStage& row, const UserData& user);
    /// The list's normalised scroll position that brings a child at local `childY` (y up, 0 at
    /// the top of the content) to the middle of the viewport.
    static float LocationValue(float viewportHeight, float contentHeight, float childY);
    /// The icons a stage unlocks: its machines, its reward, its manager.
    static std::vector<ItemResourceData> UnlockItems(const DRStage& row, const IRewardCatalog& catalog);

    /// Where the stage change reaches the screens: closing every loaded screen and opening the
    /// curtain whose opening switches the scene.
    struct Screens {
        std::function<void()> closeAll;
        std::function<void(std::function<void()> switchScene)> openCurtain;
    };
    /// Opens stage `cellId` when it is the player's next stage and its price is met: pays the cat
    /// coins, advances the record, queues the new-stage pop-up, announces the stage, grants its
    /// reward, closes every screen and covers the scene switch with the curtain. False when
    /// nothing happened.
    static bool OpenStage(DataPlayer& player, const DataStageTable& stages, int cellId, const Screens& screens);
    /// The game's screens for OpenStage: every loaded form closes, the scene-change curtain opens.
    static Screens GameScreens(engine::FormManager& ui);
};

}  // namespace Varnok
