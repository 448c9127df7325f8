#pragma once
// The player-state module: owns the live player record and every rule that changes it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/DataBase.h"
#include "player/UserData.h"

namespace Varnok {

/// Owns the player record: creates it, loads it while the data modules load, writes it back when
/// asked, runs the rolling daily reset and keeps the small bookkeeping that many features share.
/// Its operations come in groups, each in its own source file (DataPlayer<Group>.cpp) and its own
/// section below; a group's fields sit in its section too.
class DataPlayer final : public DataBase {
public:
    static constexpr int orderStorageId = 30;
    static constexpr int orderManangerId = 14;
    static constexpr int orderFuntionUnlockLv = 2;
    static constexpr int WorkshopMaxInstallStep = 2;
    static constexpr int MachineSawmill2Id = 202;
    static constexpr int WorkshopStorageManangerSkillTypeId = 24;

    DataPlayer();
    ~DataPlayer() override;

    // ---- Life cycle, saving, daily reset, deadlines and tutorial progress (DataPlayer.cpp) ----

    UserData& userData() { return *userData_; }
    const UserData& userData() const { return *userData_; }

    // ---- Currencies (DataPlayerCurrency.cpp) ----

    // ---- Goods storages and stage change (DataPlayerStorage.cpp) ----

    // ---- Rewards (DataPlayerReward.cpp) ----

    // ---- Rewarded-ad requests (DataPlayerAd.cpp) ----

    // ---- Offline profit (DataPlayerOffline.cpp) ----

    // ---- Red-point trees (DataPlayerRedPoint.cpp) ----

    // ---- Stage record (DataPlayerStage.cpp) ----

    // ---- Manager cards, fish kinds and skill powers (DataPlayerCard.cpp) ----

    // ---- Product orders (DataPlayerOrder.cpp) ----

    // ---- Shop, offers and live events (DataPlayerShop.cpp) ----

    // ---- Star pass (DataPlayerPass.cpp) ----

    // ---- Workshop (DataPlayerWorkshop.cpp) ----

protected:
    void OnInit() override;
    void OnLoad() override;

private:
    // ---- Life cycle fields ----
    std::unique_ptr<UserData> userData_;

    // ---- Currencies fields ----

    // ---- Storage fields ----

    // ---- Reward fields ----

    // ---- Ad fields ----

    // ---- Offline fields ----

    // ---- Red-point fields ----

    // ---- Stage fields ----

    // ---- Card fields ----

    // ---- Product-order fields ----

    // ---- Shop and live-event fields ----

    // ---- Star-pass fields ----

    // ---- Workshop fields ----
};

}  // namespace Varnok
