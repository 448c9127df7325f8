#pragma once
// The product-order screen (form 126): the normal, manager and workshop order boards, the queue,
// the running order, the order waiting for its claim and the order storage panel.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "screenkit/ScreenForm.h"
#include "screens/UIOrderBoards.h"
#include "screens/UIOrderNormalBoardItem.h"

namespace engine {
class SkeletonRenderer;
}

namespace Varnok {

struct ProductOrderCreateEventArgs;
struct ProductOrderOpenEventArgs;
struct ProductOrderGoingEventArgs;
struct ProductOrderFinishRequireEventArgs;
struct ProductOrderClaimEventArgs;
struct ProductOrderCancelEventArgs;
struct ProductOrderEnterCoolingEventArgs;
struct AddCommodityEventArgs;
struct RemoveCommodityEventArgs;
struct ManagerAotuStateChangedEventArgs;
struct CarStateChangedEventArgs;

/// The order storage panel on the child "storageInfo"; the panel's own file installs its maker.
class OrderStoragePanel {
public:
    virtual ~OrderStoragePanel() = default;
    virtual void Refresh() = 0;
};

class UIProductOrderForm : public ScreenForm {
public:
    using StoragePanelMaker = std::function<std::unique_ptr<OrderStoragePanel>(engine::Node& storageInfo)>;
    /// Makes the storage panel of each screen; empty until the panel is in the game.
    static StoragePanelMaker& StoragePanel();

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void ChangeAlpha(float alpha) override;
    void OnBtnClose();
    /// The once-a-second work of the three boards.
    void UpdateSecond();

    void OnProductOrderCreate(engine::EventSender sender, ProductOrderCreateEventArgs& e);
    void OnProductOrderOpen(engine::EventSender sender, ProductOrderOpenEventArgs& e);
    void OnProductOrderGoing(engine::EventSender sender, ProductOrderGoingEventArgs& e);
    void OnProductOrderFinishRequire(engine::EventSender sender, ProductOrderFinishRequireEventArgs& e);
    void OnProductOrderClaim(engine::EventSender sender, ProductOrderClaimEventArgs& e);
    void OnProductOrderCancel(engine::EventSender sender, ProductOrderCancelEventArgs& e);
    void OnProductOrderCooling(engine::EventSender sender, ProductOrderEnterCoolingEventArgs& e);
    void OnFishMaterialCountChange(engine::EventSender sender, AddCommodityEventArgs& e);
    void OnFishMaterialRemove(engine::EventSender sender, RemoveCommodityEventArgs& e);
    void OnManagerStateChanged(engine::EventSender sender, ManagerAotuStateChangedEventArgs& e);
    void OnCarStateChanged(engine::EventSender sender, CarStateChangedEventArgs& e);

    UIOrderNormalBoardItem& NormalBoard() { return *normalBoard_; }
    UIOrderWorkshopBoardItem& WorkshopBoard() { return *workshopBoard_; }
    float Timer() const { return timer; }

private:
    void RefreshBoard(ProductOrderType type);
    void RefreshStorage();
    /// Lays the page's column out again when one of its parts was shown or hidden.
    void FollowLayout();

    std::unique_ptr<OrderStoragePanel> storageInfo_;
    std::unique_ptr<UIOrderClaimItem> claimItem_;
    std::unique_ptr<UIOrderGoingItem> goingItem_;
    std::unique_ptr<UIOrderQueueItem> queueItem_;
    std::unique_ptr<UIOrderWorkshopBoardItem> workshopBoard_;
    std::unique_ptr<UIOrderManagerBoardItem> managerBoard_;
    std::unique_ptr<UIOrderNormalBoardItem> normalBoard_;
    engine::SkeletonRenderer* background_ = nullptr;
    float timer = 0;
    std::vector<engine::Node*> layoutParts_;  // nodes of the form's own layout
    std::uint32_t shownParts_ = 0;
    engine::Node* column_ = nullptr;
};

}  // namespace Varnok
