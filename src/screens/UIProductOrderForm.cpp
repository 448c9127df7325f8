/*
 * Runs the product-order screen: it builds one widget per part of the page, passes game events to
 * the widgets they concern, and relays out the page when parts appear or vanish. OnInit creates
 * the widgets and must come before everything else, because the later methods use them without
 * checks. OnOpen subscribes to the events and draws every widget once. After that, changes arrive
 * through the On... handlers, the per-frame OnUpdate and its one-second tick. The form holds no
 * order data itself; each handler only picks which widgets to redraw.
 */
#include "screens/UIProductOrderForm.h"

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/ui/Layout.h"
#include "engine/ui/SkeletonGraphic.h"
#include "framework/GameEntry.h"
#include "framework/events/GoodsEvents.h"
#include "framework/events/OrderEvents.h"
#include "framework/events/SceneEvents.h"
#include "framework/events/ScreenEvents.h"
#include "framework/events/VehicleEvents.h"
#include "player/DataPlayer.h"
#include "player/PlayerServices.h"
#include "screenkit/FormSamples.h"
#include "screenkit/GuideHost.h"
#include "screenkit/ScreenServices.h"

namespace Varnok {

namespace {

// Registration happens as a side effect of initialising this constant, so the form can be created
// by its name; the value itself is not read here.
const bool kUIProductOrderFormRegistered = engine::FormClasses::Register<UIProductOrderForm>("UIProductOrderForm");
// The screen fades in over a second, so the tour looks once the fade is done.
const bool kUIProductOrderFormSample = FormSamples::Register(
    int(EnumUIForm::UIProductOrderForm), [](LevelControl*) { return std::any(); }, 1.2f);

// Seconds. The 1.2 given to the sample registration above has to stay longer than kFadeIn, or the
// sample would be taken while the screen is still fading.
constexpr float kFadeIn = 1.0f, kFadeOut = 0.5f;
constexpr const char* kBoardSkeleton = "order_board";

}  // namespace

// The maker is a local static, so it is constructed on first use and can be installed even from
// another file's static initialiser. It is returned by reference so that callers can assign to it.
// OnInit reads it once, so a maker installed later does not affect a form already initialised.
UIProductOrderForm::StoragePanelMaker& UIProductOrderForm::StoragePanel() {
    static StoragePanelMaker maker;
    return maker;
}

void UIProductOrderForm::OnInit(const std::any& userData) {
    ScreenForm::OnInit(userData);
    // Without the node or an installed maker, storageInfo_ stays null, which RefreshStorage allows
    // for.
    if (engine::Node* storage = Find("storageInfo"); storage && StoragePanel()) storageInfo_ = StoragePanel()(*storage);
    // The widgets are made even when Find gives no node, so these pointers are valid from here on.
    claimItem_ = std::make_unique<UIOrderClaimItem>(Find("UIOrderClaimItem"));
    goingItem_ = std::make_unique<UIOrderGoingItem>(Find("UIOrderGoingItem"));
    queueItem_ = std::make_unique<UIOrderQueueItem>(Find("UIOrderQueueItem"));
    workshopBoard_ = std::make_unique<UIOrderWorkshopBoardItem>(Find("UIOrderWorkshopBoardItem"));
    managerBoard_ = std::make_unique<UIOrderManagerBoardItem>(Find("UIOrderManagerBoardItem"));
    normalBoard_ = std::make_unique<UIOrderNormalBoardItem>(Find("UIOrderNormalBoardItem"));

    // The parts whose showing changes the height of the page's column.
    layoutParts_.clear();
    // The position in this list is the part's bit in FollowLayout's 32-bit mask. Nine names here
    // and two below give at most 11 bits. A missing node is skipped and later parts move down a
    // bit, which is harmless because masks are only compared with others from the same list.
    for (const char* name :
         {"storageInfo", "UIOrderClaimItem", "UIOrderNormalBoardItem", "UIOrderGoingItem", "UIOrderQueueItem",
          "queueItem1", "queueItem2", "UIOrderManagerBoardItem", "UIOrderWorkshopBoardItem"})
        if (engine::Node* node = Find(name)) layoutParts_.push_back(node);
    // These two are searched for below the board's own node, so a node of the same name elsewhere
    // in the form is not picked up.
    if (engine::Node* board = Find("UIOrderNormalBoardItem"))
        for (const char* name : {"noticeBoardState", "content"})
            if (engine::Node* node = board->FindDeep(name)) layoutParts_.push_back(node);
    column_ = Find("orderColumn");

    engine::Node* backdrop = Find("bgAnim");
    const ScreenServices& services = ScreenServices::Get();
    auto data = services.skeleton ? services.skeleton(kBoardSkeleton) : nullptr;
    if (backdrop && data) {
        // Sprite function and atlas name are captured by value, so the lookup does not depend on
        // locals of OnInit. With an atlas "a", the name "b" is looked up as "a/b"; without one, as
        // plain "b".
        auto lookup = [sprite = services.sprite, atlas = data->atlas](std::string_view name) -> const engine::Sprite* {
            if (!sprite) return nullptr;
            return atlas.empty() ? sprite(name) : sprite(atlas + "/" + std::string(name));
        };
        background_ = &backdrop->Add<engine::SkeletonRenderer>(data, lookup);
        backdrop->Add<engine::ui::SkeletonGraphic>();
        // The backdrop loops on track 0 from initialisation on; later code only changes its
        // colour.
        background_->State().SetAnimation(0, "idle", true);
    }
}

void UIProductOrderForm::OnOpen(const std::any& userData) {
    GuiForm::OnOpen(userData, kFadeIn);
    OnClick("btnClose", [this] { OnBtnClose(); });
    Listen(this, &UIProductOrderForm::OnProductOrderCreate);
    Listen(this, &UIProductOrderForm::OnProductOrderOpen);
    Listen(this, &UIProductOrderForm::OnProductOrderGoing);
    Listen(this, &UIProductOrderForm::OnProductOrderFinishRequire);
    Listen(this, &UIProductOrderForm::OnProductOrderClaim);
    Listen(this, &UIProductOrderForm::OnProductOrderCancel);
    Listen(this, &UIProductOrderForm::OnProductOrderCooling);
    Listen(this, &UIProductOrderForm::OnFishMaterialCountChange);
    Listen(this, &UIProductOrderForm::OnFishMaterialRemove);
    Listen(this, &UIProductOrderForm::OnManagerStateChanged);
    Listen(this, &UIProductOrderForm::OnCarStateChanged);

    // Every order widget is shown before its refresh, which may hide it again.
    for (OrderWidget* widget :
         std::initializer_list<OrderWidget*>{claimItem_.get(), goingItem_.get(), queueItem_.get(), workshopBoard_.get(),
                                             managerBoard_.get(), normalBoard_.get()})
        widget->SetVisible(true);
    RefreshStorage();
    claimItem_->Refresh();
    goingItem_->Refresh();
    queueItem_->Refresh();
    workshopBoard_->Refresh();
    managerBoard_->Refresh();
    normalBoard_->Refresh();
    // At most 11 bits can be set by FollowLayout, so a mask of all ones never matches and the call
    // below lays the column out on every opening. It has to follow the refreshes, which decide
    // what is visible.
    shownParts_ = ~0u;
    FollowLayout();

    GuideHost::Check(GetNode());
    // Held while the screen is open; OnClose releases it, so the two calls must stay paired.
    if (DataPlayer* player = OrderWidget::Player()) player->HoldPlayPiggyBankDiamondAnim(true);
}

void UIProductOrderForm::OnBtnClose() {
    PlayButtonSound();
    Close(kFadeOut);
}

void UIProductOrderForm::OnClose(bool isShutdown, const std::any& userData) {
    ScreenForm::OnClose(isShutdown, userData);
    PlayerServices::Fire(this, FreshMainUIEventArgs::Create());
    if (DataPlayer* player = OrderWidget::Player()) player->HoldPlayPiggyBankDiamondAnim(false);
}

// The skeleton's colour is set here separately from the base class's fade. All four channels are
// scaled together, not alpha alone: an alpha of 0.5 gives 127 in each. Clamping first keeps the
// conversion to a byte in range.
void UIProductOrderForm::ChangeAlpha(float alpha) {
    ScreenForm::ChangeAlpha(alpha);
    const auto a = std::uint8_t(std::clamp(alpha, 0.0f, 1.0f) * 255);
    if (background_) background_->color = engine::Color{a, a, a, a};
}

void UIProductOrderForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    ScreenForm::OnUpdate(elapseSeconds, realElapseSeconds);
    goingItem_->Update();
    workshopBoard_->Update();
    // Runs after the two updates above, so a part they show or hide is laid out in the same frame.
    // What the one-second tick below changes is picked up in the next frame.
    FollowLayout();
    // A 2.5-second frame starting from 0 ticks once and leaves 1.5, so the next frame ticks again.
    timer += elapseSeconds;
    // One tick at most per frame; the rest carries over.
    if (timer >= 1.0f) {
        timer -= 1.0f;
        UpdateSecond();
    }
}

// Builds a mask of the active parts and rebuilds the layout only when it differs from the last
// one, which keeps the per-frame call cheap. With only parts 0 and 2 active the mask is 1 + 4 = 5.
void UIProductOrderForm::FollowLayout() {
    std::uint32_t shown = 0;
    for (std::size_t i = 0; i < layoutParts_.size(); ++i)
        if (layoutParts_[i]->ActiveSelf()) shown |= 1u << i;
    if (shown == shownParts_ || !column_) return;
    shownParts_ = shown;
    // The rebuild starts at the column's parent, so the container around the column is laid out
    // along with it.
    if (engine::Node* scroll = column_->Parent()) engine::ui::RebuildLayout(*scroll);
}

void UIProductOrderForm::UpdateSecond() {
    normalBoard_->UpdateSecond();
    managerBoard_->UpdateSecond();
    workshopBoard_->UpdateSecond();
}

void UIProductOrderForm::RefreshStorage() {
    if (storageInfo_) storageInfo_->Refresh();
}

// Redraws the one board that shows orders of this type; a value outside the three cases does
// nothing.
void UIProductOrderForm::RefreshBoard(ProductOrderType type) {
    switch (type) {
        case ProductOrderType::Normal:
            normalBoard_->Refresh();
            break;
        case ProductOrderType::Mananger:
            managerBoard_->Refresh();
            break;
        case ProductOrderType::Workshop:
            workshopBoard_->Refresh();
            break;
    }
}

void UIProductOrderForm::OnProductOrderCreate(engine::EventSender, ProductOrderCreateEventArgs& e) {
    RefreshBoard(e.productOrderType);
}

// An opened order can touch the running order, the queue and the board it came from, so all three
// are redrawn.
void UIProductOrderForm::OnProductOrderOpen(engine::EventSender, ProductOrderOpenEventArgs& e) {
    goingItem_->Refresh();
    queueItem_->Refresh();
    RefreshBoard(e.productOrderType);
}

// Progress alone is redrawn here; full refreshes of the running order are left to the open,
// finish, cancel and car events.
void UIProductOrderForm::OnProductOrderGoing(engine::EventSender, ProductOrderGoingEventArgs&) {
    goingItem_->RefreshProgress();
}

// The order moves from running to waiting for its claim, so both widgets change together.
void UIProductOrderForm::OnProductOrderFinishRequire(engine::EventSender, ProductOrderFinishRequireEventArgs&) {
    claimItem_->Refresh();
    goingItem_->Refresh();
}

void UIProductOrderForm::OnProductOrderClaim(engine::EventSender, ProductOrderClaimEventArgs&) {
    claimItem_->Refresh();
    normalBoard_->Refresh();
}

void UIProductOrderForm::OnProductOrderCancel(engine::EventSender, ProductOrderCancelEventArgs& e) {
    goingItem_->Refresh();
    RefreshBoard(e.productOrderType);
}

void UIProductOrderForm::OnProductOrderCooling(engine::EventSender, ProductOrderEnterCoolingEventArgs& e) {
    RefreshBoard(e.productOrderType);
}

void UIProductOrderForm::OnFishMaterialCountChange(engine::EventSender, AddCommodityEventArgs&) {
    RefreshStorage();
}

void UIProductOrderForm::OnFishMaterialRemove(engine::EventSender, RemoveCommodityEventArgs&) {
    RefreshStorage();
}

// Other managers' changes are ignored, since the board depends on the order manager alone.
void UIProductOrderForm::OnManagerStateChanged(engine::EventSender, ManagerAotuStateChangedEventArgs& e) {
    if (e.managerId == DataPlayer::orderManangerId) managerBoard_->Refresh();
}

void UIProductOrderForm::OnCarStateChanged(engine::EventSender, CarStateChangedEventArgs&) {
    goingItem_->Refresh();
    workshopBoard_->Refresh();
}

}  // namespace Varnok
