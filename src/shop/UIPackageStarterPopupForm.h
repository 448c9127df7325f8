#pragma once
// The starter pack: three claim steps, each tied to a stage, taken once and then claimed step by
// step as the stages are reached.

#include <any>
#include <vector>

#include "shop/UIPackFormBase.h"

namespace Varnok {

struct ShopEndPayOrUseItemEventArgs;

/// Form 138, opened with the starter pack's `UIPackageParam` (its close callback is not used).
class UIPackageStarterPopupForm : public UIPackFormBase {
public:
    using StarterConfigData = StarterRules::Step;

    /// One claim-step row of the layout: its tick, its condition text and its reward list.
    struct PackageRewardItems {
        engine::Node* rewardTick = nullptr;
        engine::Node* rewardDesc = nullptr;
        engine::Node* rewards = nullptr;
    };

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    void RefreshUI();
    /// Whether the starter pack has been taken.
    static bool IsTaken(const std::vector<int>& takenPackages);

private:
    void RefreshCountDown();
    void OnBuy();
    void OnClaim();
    void OnShopEndPayOrUseItem(engine::EventSender, ShopEndPayOrUseItemEventArgs& e);

    std::vector<PackageRewardItems> rows_;
};

}  // namespace Varnok
