#pragma once
// What the production line's entities ask of the player-state module.

#include <memory>
#include <string>

#include "framework/BIorF.h"
#include "framework/GameTypes.h"

namespace Varnok {

class FishCommodityData;
class StageData;
class UserData;

/// The player-state operations and fish rows that machines, piles and coin labels use. The game
/// hands over one that forwards to the player module; tests hand over their own.
class IProductionPlayer {
public:
    virtual ~IProductionPlayer() = default;

    virtual UserData& Record() = 0;
    /// The current stage's record, or null before one exists.
    virtual StageData* Stage() = 0;
    /// The tutorial master switch.
    virtual bool OpenGuide() const = 0;

    /// The weighted stock of a storage in goods of `state` (None: every state).
    virtual float GetCommdity(int storageId, FishCommodityState state) = 0;
    /// Whether one more good fits into the storage.
    virtual bool GetIsCanCommdity(int storageId) = 0;
    /// Takes the last good of `state` (None: any) out of the storage and fires the goods-removed
    /// event; null when the storage holds none.
    virtual std::unique_ptr<FishCommodityData> RemoveCommodity(int storageId, FishCommodityState state) = 0;
    /// Puts a good into the storage and fires the goods-added event.
    virtual void AddCommodity(int storageId, std::unique_ptr<FishCommodityData> good) = 0;
    /// Adds earned coins (firing the coin-change and earn-coin events).
    virtual void AddCoin(const BIorF& coins, bool earned) = 0;
    /// The revenue power of a fish kind from its upgrades.
    virtual float GetFishSkillPower(int fishId) = 0;
    virtual bool IsInAdCampaignDoubleBuff(int modeType) = 0;
    /// The power of a manager skill type aimed at one machine or vehicle (-1: all of them).
    virtual float GetManagerSkillPower(int skillType, int target) = 0;

    /// The fish row's skin icon and grade.
    virtual std::string FishIcon(int fishId) = 0;
    virtual int FishGrade(int fishId) = 0;

    /// The one the game set; null until then.
    static IProductionPlayer* Current() { return current_; }
    static void SetCurrent(IProductionPlayer* player) { current_ = player; }

private:
    static inline IProductionPlayer* current_ = nullptr;
};

}  // namespace Varnok
