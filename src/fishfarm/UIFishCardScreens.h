#pragma once
// The fish screens beside the fish farm: the pond's fish choice (form 202) with its grid cells,
// the fish card cell of the farm's card tab, and the fish detail with the card upgrade (form 203).

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/services/ReferencePool.h"
#include "engine/world/Component.h"
#include "framework/items/ItemComponent.h"
#include "screenkit/ScreenForm.h"

namespace Varnok {

class DataFish;
class DataFishUpgrade;
class DataFishcatUpgrade;
class DataPlayer;
class FishData;
class Fishpond;
class UIFishSelectForm;

/// The fish of a card cell.
struct UIFishCardItemParam : engine::Reference {
    std::int32_t FishId = 0;
    static UIFishCardItemParam* Create(int fishId) {
        auto* record = engine::ReferencePool::Acquire<UIFishCardItemParam>();
        record->FishId = fishId;
        return record;
    }
    void Clear() { FishId = 0; }
};

/// The choice of the fish a pond is stocked with: every kind that belongs to no event, in a grid.
class UIFishSelectForm : public ScreenForm {
public:
    static constexpr int kCellsPerRow = 4;
    static constexpr float kHelpRaise = 450;

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    void RefreshText();
    void UpdateListData();
    int GetItemCount() const { return int(fishIds.size()); }
    void SetCell(engine::Node& cell, int index);
    void OnCloseBtnClick();
    void OnHelpBtnClick();
    int FreshFlag() const { return freshFlag_; }
    void SetFreshFlag(int flag) { freshFlag_ = flag; }
    /// Counts a cell's tap into the refresh generation.
    void CellClick() { ++freshFlag_; }

    const std::vector<int>& FishIds() const { return fishIds; }
    int FishpondId() const;

private:
    std::vector<int> fishIds;
    int freshFlag_ = 0;
    UIFishSelectParam* param_ = nullptr;
    DataPlayer* dataPlayer_ = nullptr;
    const DataFish* dataFish_ = nullptr;
    const DataFishcatUpgrade* dataFishcatUpgrade_ = nullptr;
};

/// One fish of the choice grid; it redraws when the screen's refresh generation moves on.
class UIFishSelectCell : public engine::Component {
public:
    void Awake() override;
    void Update(float dt) override;
    void RefreshItem(int index, const FishData* fishData, int fishpondId, UIFishSelectForm* screen);
    void RefreshUI();
    void OnCellClick();

    int Index() const { return index; }
    const FishData* Fish() const { return fishData; }

private:
    Fishpond* Pond() const;

    int index = -1;
    const FishData* fishData = nullptr;
    int fishpondId_ = 0;
    engine::Ref<UIFishSelectForm> uIFishSelectForm;
    int flag = 0;
    DataPlayer* dataPlayer_ = nullptr;
};

/// One rare or epic fish card of the fish-farm screen (list item 1002), locked until the fish is owned.
class UIFishCardItem : public ItemLogicEx {
public:
    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;
    void RefreshText();
    void RefreshUI();
    void OnCellClick();
    int FishId() const { return param_ ? param_->FishId : 0; }

private:
    UIFishCardItemParam* param_ = nullptr;
    DataPlayer* dataPlayer_ = nullptr;
    const DataFish* dataFish_ = nullptr;
    const DataFishUpgrade* dataFishUpgrade_ = nullptr;
};

/// One owned fish card: its grade, level, cards, skill and the upgrade.
class UIFishDetailForm : public ScreenForm {
public:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    void RefreshText();
    void RefreshUI();
    void OnCloseBtnClick();
    void OnUpgradeBtnClick();
    int FishId() const { return param_ ? param_->FishId : 0; }

private:
    UIFishDetailParam* param_ = nullptr;
    DataPlayer* dataPlayer_ = nullptr;
    const DataFish* dataFish_ = nullptr;
    const DataFishUpgrade* dataFishUpgrade_ = nullptr;
};

}  // namespace Varnok
