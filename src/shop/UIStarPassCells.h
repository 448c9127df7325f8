#pragma once
// The list cells of the star pass: a level with its free and premium rewards, a reward item on
// either track, and a daily pass mission.

#include <any>
#include <memory>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/ui/Signal.h"
#include "framework/items/ItemComponent.h"
#include "services/ItemResourceData.h"

namespace Varnok {

class LumberPassData;
class LumberPassMissionData;

/// A level cell's argument: its place in the list and its row.
struct UIStarPassCellParam {
    int Index = 0;
    const LumberPassData* LumberPass = nullptr;
    static UIStarPassCellParam Create(int index, const LumberPassData* row) { return {index, row}; }
};

/// A reward item's argument: the reward, its level, whether it shows as special and its track.
struct UIStarPassItemParam {
    ItemResourceData Reward;
    int StarPassId = 0;
    bool IsSpecial = false;
    bool IsFree = true;
    static UIStarPassItemParam Create(ItemResourceData reward, int level, bool special, bool free) {
        return {std::move(reward), level, special, free};
    }
};

/// A mission cell's argument: its place in the list and its row.
struct UIStarPassMissionCellParam {
    int Index = 0;
    const LumberPassMissionData* LumberPassMission = nullptr;
    static UIStarPassMissionCellParam Create(int index, const LumberPassMissionData* row) { return {index, row}; }
};

/// One reward on either track: its icon, amount and claim marks, and the claim on a tap.
class UIStarPassItem : public ItemLogicEx {
public:
    /// Special rewards are the random cards of catalogue 3, any manager card and box 10.
    static bool IsSpecialReward(const ItemResourceData& reward);
    /// The amount under the icon ("x5", a card's name, "x1" with minutes for revenue by time).
    static std::string AmountText(const ItemResourceData& reward);

    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;
    void RefreshUI();
    void OnClick();
    const std::optional<UIStarPassItemParam>& Param() const { return param_; }

private:
    void ShowInfo();
    bool Claim();
    void Present(const ItemResourceData& granted);

    std::optional<UIStarPassItemParam> param_;
    engine::ui::Signal<>::Id click_ = 0;
};

/// One pass level: its number, the progress line and the locks over both rewards.
class UIStarPassCell : public ItemLogicEx {
public:
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;
    void RefreshUI();
    int Index() const { return index_; }
    const LumberPassData* Row() const { return row_; }
    UIStarPassItem* FreeItem() const { return freeItem_.Get(); }
    UIStarPassItem* PremiumItem() const { return premiumItem_.Get(); }

private:
    void ShowReward(const std::string& text, bool free);

    int index_ = -1;
    const LumberPassData* row_ = nullptr;
    engine::Ref<UIStarPassItem> freeItem_, premiumItem_;
};

/// One daily pass mission: what to do, its progress bar and today's clears.
class UIStarPassMissionCell : public ItemLogicEx {
public:
    void OnShow(const std::any& userData) override;
    void RefreshUI();

private:
    const LumberPassMissionData* row_ = nullptr;
    std::optional<ItemResourceData> reward_;
};

}  // namespace Varnok
