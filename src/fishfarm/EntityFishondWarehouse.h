#pragma once
// The small counter beside an open pond: its waiting goods as fish icons, its adult and young
// fish, a badge when hiring or training cats is affordable, and the pond's fish sound.

#include <any>
#include <cstdint>
#include <optional>
#include <string>

#include "scene/EntityLogic.h"

namespace engine {
class Node;
class WorldText;
}  // namespace engine

namespace Varnok {

struct AddCommodityEventArgs;
struct PlayerCoinChangeEventArgs;
struct RemoveCommodityEventArgs;

/// A pond's warehouse counter ("fishond" as the entity kind has always been spelled).
class EntityFishondWarehouse : public EntityLogicEx, public IPause {
public:
    static constexpr int kIconCount = 45;

    bool hide = true;
    int storageId = 0;
    int fishNum = 0;  // goods in the storage at the last count
    engine::WorldText* adult_num = nullptr;
    engine::WorldText* baby_num = nullptr;
    engine::Node* hd_shengji = nullptr;
    std::string enumName;  // "effect_fish" + storageId: the sound row to play
    std::optional<std::uint64_t> musicId;
    bool IsPause = false;

    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;

    void ShowFish();
    void OnAddFish(engine::EventSender, AddCommodityEventArgs&);
    void OnRemoveFish(engine::EventSender, RemoveCommodityEventArgs&);
    void OnCoinChange(engine::EventSender, PlayerCoinChangeEventArgs&);

    int FishpondID() const;

    void Pause() override { IsPause = true; }
    void Resume() override { IsPause = false; }
    void SpeedUp() override {}

protected:
    void OnLevelUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    void CountFish();
    void RefreshBadge();
    void StopSound();

    int showing_ = 0;  // counts the showings, so a redraw asked for in an earlier one is dropped
};

}  // namespace Varnok
