/*
 * Offers one shop item directly in a pop-up, with a button that leads to the same item in the
 * shop. OnInit wraps the card node in a UIShopProduct that lives until OnRecycle, while OnOpen
 * gives it the item named by the argument. Updates, purchase results and closing are passed on to
 * that card, and each use checks product_ first, as it stays null when the node is not found.
 */
#include "shop/UIGemTipPopupForm.h"

#include "config/ShopData.h"
#include "engine/core/Log.h"
#include "framework/GameEntry.h"
#include "framework/events/ShopEvents.h"
#include "framework/forms/UIExtension.h"
#include "player/DataPlayer.h"
#include "player/shop/DataShop.h"
#include "screenkit/FormSamples.h"
#include "shop/ShopCardKit.h"
#include "shop/ShopScreenRules.h"

namespace Varnok {

namespace {

const bool kUIGemTipPopupFormRegistered = engine::FormClasses::Register<UIGemTipPopupForm>("UIGemTipPopupForm");
// The pointer is cast to UIFormArgument* because std::any keeps the exact type it was given.
const bool kUIGemTipPopupFormSample = FormSamples::Register(
    123, [](LevelControl*) { return std::any(static_cast<UIFormArgument*>(UIGemTipParam::Create(101, 1006))); });

}  // namespace

void UIGemTipPopupForm::OnInit(const std::any& userData) {
    ScreenForm::OnInit(userData);
    if (engine::Node* card = Find("product_tip")) product_ = std::make_unique<UIShopProduct>(*card);
}

void UIGemTipPopupForm::OnOpen(const std::any& userData) {
    ScreenForm::OnOpen(userData);
    // The buttons are wired before the argument check, so the pop-up can be closed even when the
    // argument is not usable.
    OnClick("btnClose", [this] {
        PlayButtonSound();
        Close();
    });
    OnClick("btnJump", [this] { OnJumpClick(); });
    SetTextKey("title", "UI_get_gem_title");
    SetTextKey("message", "UI_get_gem_message");
    SetTextKey("desc", "UI_get_gem_desc");
    SetTextKey("textGotoShop", "UI_get_gem_gotoshop");
    const UIGemTipParam* param = Argument<UIGemTipParam>(userData);
    DataShop* shop = ShopCardKit::Shop();
    if (!param || !shop) {
        engine::Log::Error("UIGemTipPopupForm needs the offered shop item");
        return;
    }
    shopItemId_ = param->ShopItemId;
    categoryId_ = param->ShopCategoryId;
    if (product_) product_->OnOpen(shop->GetShopItemData(shopItemId_));
    Listen(this, &UIGemTipPopupForm::OnPayOrUseEnd);
    PopIn("panel");
}

void UIGemTipPopupForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    ScreenForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (product_) product_->Update(elapseSeconds);
}

void UIGemTipPopupForm::OnPayOrUseEnd(engine::EventSender, ShopEndPayOrUseItemEventArgs& e) {
    // The card is told of each result, also for other items; only a successful take of the offered
    // item closes the pop-up.
    if (product_) product_->OnPayOrUseEnd(e.ShopItemId, e.PayOrUseType);
    if (e.IsSuccess && e.ShopItemId == shopItemId_) Close();
}

void UIGemTipPopupForm::OnJumpClick() {
    PlayButtonSound();
    // The pop-up that ran short of diamonds stays open under this tip; the shop is a page, which
    // would open beneath it.
    if (engine::FormManager* ui = GameEntry::UI()) UIExtension::CloseFormsCovering(*ui, EnumUIForm::UIShopForm, *this);
    ShopCardScreens screens;
    if (DataPlayer* player = ShopCardKit::Player())
        ShopScreenRules::JumpToShopItem(screens, GameEntry::Event(), player->userData().modeType, shopItemId_,
                                        categoryId_);
    Close();
}

void UIGemTipPopupForm::OnRecycle() {
    product_.reset();
    ScreenForm::OnRecycle();
}

void UIGemTipPopupForm::OnClose(bool isShutdown, const std::any& userData) {
    ScreenForm::OnClose(isShutdown, userData);
    // The card object is kept for the next opening; only its own close runs here.
    if (product_) product_->OnClose();
}

}  // namespace Varnok
