#pragma once
// A pack icon on the main screen, bound to one pack's shop item: shown while the pack is active
// and still showable, with the countdown of its time window, and opening the pack's screen.

#include <cstdint>

#include "engine/services/ConnectionList.h"
#include "engine/services/Events.h"
#include "framework/forms/HostedWidget.h"

namespace engine::ui {
class Button;
}

namespace Varnok {

class DataPlayer;
class DataShop;
class PackageData;
class ShopItemData;
struct ShopEndPayOrUseItemEventArgs;
struct StarterGiftClaimEndEventArgs;

/// The main screen adds one per pack icon node and drives it from its own set-up, open,
/// refresh, tick and close.
class UIGiftIconBtn : public HostedWidget {
public:
    explicit UIGiftIconBtn(int shopItemId) : shopItemId_(shopItemId) {}

    /// Binds the modules and the widgets and hides the countdown.
    void OnInit(DataPlayer* player, DataShop* shop, int shopItemId);
    void OnInit() override;
    void OnOpen() override;
    void RefreshActive() override;
    void OnClose() override;
    void Refresh();
    void UpdateSecond();
    void UpdateSeconds() override { UpdateSecond(); }

    int ShopItemId() const { return shopItemId_; }

private:
    void SetShown(bool shown);
    void SetCountdownShown(bool shown);
    /// Writes the time left; hides the icon once the window has ended.
    void WriteCountdown();
    bool Taken() const;
    void OnClick();
    void OnShopEndPayOrUseItem(engine::EventSender, ShopEndPayOrUseItemEventArgs& e);
    void OnStarterGiftClaimEnd(engine::EventSender, StarterGiftClaimEndEventArgs& e);

    DataPlayer* player_ = nullptr;
    DataShop* shop_ = nullptr;
    int shopItemId_ = 0;
    const ShopItemData* item_ = nullptr;
    const PackageData* package_ = nullptr;
    std::int64_t endTicks_ = 0;
    engine::Node* countdown_ = nullptr;
    engine::Node* countdownTime_ = nullptr;
    engine::ui::Button* button_ = nullptr;
    engine::ConnectionList connections_;
};

}  // namespace Varnok
