#pragma once
// The star pass screens: the pass with its level and mission tabs (form 206), the star purchase
// (form 208) and the premium pass (form 209).

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "screenkit/ScreenForm.h"
#include "services/ItemResourceData.h"

namespace Varnok {

class DataPlayer;
class UIStarPassCell;
class UIStarPassMissionCell;
struct StarPassFreshEventArgs;
struct StarPassLevelUpEventArgs;

class UIStarPassForm : public ScreenForm {
public:
    static constexpr int kPassTab = 1, kMissionTab = 2;
    static constexpr float kScrollSeconds = 0.5f;

    /// The seconds left in a season, never below 0: a season ends only when the player starts
    /// the next one.
    static std::int64_t SecondsLeft(std::int64_t seasonEnd, std::int64_t now);
    /// The scroll's normalised position that brings a cell at local y `cellY` (negative down
    /// the content) to the middle of the view.
    static float ScrollValue(float cellY, float viewHeight, float contentHeight);

    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void RefreshUI();
    int Tab() const { return toggle_id; }

private:
    void SelectTab(int tab);
    void SetStaticTexts();
    void RefreshTimes();
    void RefreshLists();
    void ScrollToCurrentLevel();
    void OnFresh(engine::EventSender, StarPassFreshEventArgs& e);
    void OnLevelUp(engine::EventSender, StarPassLevelUpEventArgs& e);
    void OnHelpClick();
    void OnNewSeasonClick();

    DataPlayer* player_ = nullptr;
    int toggle_id = kPassTab;
    std::vector<engine::Ref<UIStarPassCell>> passCells_;
    std::vector<engine::Ref<UIStarPassMissionCell>> missionCells_;
    bool buildingPass_ = false, buildingMissions_ = false;
};

/// Trades diamonds for 500 pass stars; the price grows with each purchase of the season.
class UIStarPassAddForm : public ScreenForm {
public:
    void OnOpen(const std::any& userData) override;
    int Price() const { return price_; }

private:
    void OnBuyClick();

    int price_ = 0;
    engine::Vec3 flyTarget_{};
};

/// What the premium pass gives, and its purchase.
class UIStarPassBuyPremuimForm : public ScreenForm {
public:
    void OnOpen(const std::any& userData) override;
    const std::vector<ItemResourceData>& Rewards() const { return rewards_; }

private:
    void OnBuyClick();
    void FillCell(engine::Node& cell, int index) const;

    std::vector<ItemResourceData> rewards_;
    int boxCount_ = 0;
};

/// One reward of the premium pass's list: a card by name on its own frame, others by count.
class UIItemPurchaseStarPassReward {
public:
    static void Fill(engine::Node& cell, const ItemResourceData& reward);
};

}  // namespace Varnok
