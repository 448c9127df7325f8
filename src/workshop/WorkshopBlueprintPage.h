#pragma once
// The blueprint page of the workshop screen: a card per blueprint with its dish, materials,
// serving time and rewards, and while it is locked its condition, cat-coin price and unlock.

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "workshop/WorkshopWidgets.h"

namespace Varnok {

class UIRedPoint;
class WorkshopOrderData;

/// One blueprint's card.
class UIBlueprintItem : public WorkshopWidget {
public:
    using WorkshopWidget::WorkshopWidget;
    void OnInit(const WorkshopOrderData& record);
    void OnOpen();
    void Refresh();
    void RefreshState();
    void OnClose();
    void OnClickBtnUnlock();
    int Id() const { return id_; }

    /// "2m", "2m30s" (or "2分", "2分30秒" in Simplified Chinese).
    static std::string ServeTimeText(int seconds);
    /// The cat coins a blueprint pays before VIP: its reward scaled by the fish and manager skills.
    static int CatCoinReward(const WorkshopOrderData& record);

private:
    const WorkshopOrderData* workshopOrderData = nullptr;
    int id_ = 0;
    std::vector<UIWorkshopCommonCell> materials_, rewards_;
    engine::Ref<UIRedPoint> redPoint_;
};

class UIWorkshopBlueprintPage : public WorkshopWidget, public IWorkshopPage {
public:
    using WorkshopWidget::WorkshopWidget;
    /// The card's layout template.
    static constexpr const char* kCardTemplate = "blueprint_card";

    void OnOpen();
    void OnClose();
    void Select(bool isSelect) override;
    void Refresh();
    /// The cat-coin balance changed: every card's unlock state follows.
    void OnCatCoinChange() { Refresh(); }
    const std::vector<std::unique_ptr<UIBlueprintItem>>& Cards() const { return uIBlueprintItems; }

private:
    void SetUp();
    std::vector<std::unique_ptr<UIBlueprintItem>> uIBlueprintItems;
    bool isInited = false;
};

}  // namespace Varnok
