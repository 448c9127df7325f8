/*
 * Validates the pack argument and starts the countdown ticker before a pack screen draws anything.
 */
#include "shop/UIPackFormBase.h"

#include "engine/core/Log.h"
#include "shop/OfferScreenParts.h"

namespace Varnok {

bool UIPackFormBase::OpenWith(const std::any& userData) {
    OnClick("btnClose", [this] {
        PlayButtonSound();
        Close();
    });
    param_ = Argument<UIPackageParam>(userData);
    if (!param_ || !param_->ShopItemData || !param_->PackageData) {
        engine::Log::Error("打开礼包界面数据错误");
        // Cleared before closing, so code that tests param_ treats the screen as having no pack.
        param_ = nullptr;
        Close();
        return false;
    }
    ticker_.StartAt(OfferScreenParts::NowMs());
    return true;
}

void UIPackFormBase::ShowOpened() {
    PopIn("panel");
    PlaySound(EnumSound::ui_popup);
}

}  // namespace Varnok
