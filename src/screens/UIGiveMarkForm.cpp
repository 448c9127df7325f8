/*
 * Shows three localized texts and two buttons; confirming hands the store page address from
 * ScreenServices to its openUrl callback and then closes, while the other button only closes.
 */
#include "screens/UIGiveMarkForm.h"

#include "engine/core/Log.h"
#include "screenkit/FormSamples.h"
#include "screenkit/ScreenServices.h"

namespace Varnok {

namespace {

const bool kUIGiveMarkFormRegistered = engine::FormClasses::Register<UIGiveMarkForm>("UIGiveMarkForm");
const bool kUIGiveMarkFormSample = FormSamples::Register(142, [](LevelControl*) { return std::any(); });

}  // namespace

void UIGiveMarkForm::OnOpen(const std::any& userData) {
    ScreenForm::OnOpen(userData);
    OnClick("btnClose", [this] { Close(); });
    OnClick("btnConfirm", [this] { OnConfirmButtonClick(); });
    SetTextKey("title", "UI_give_mark_title");
    SetTextKey("tipsText", "UI_give_mark_desc");
    SetTextKey("textOfCourse", "UI_give_mark_sure");
    PopIn("panel");
}

void UIGiveMarkForm::OnConfirmButtonClick() {
    const ScreenServices& services = ScreenServices::Get();
    engine::Log::Info("【评分跳转】url:{0}", services.storePageUrl);
    // openUrl is a callable that may be unset, and calling an empty one would fail. Without it the
    // confirm button still closes the form.
    if (services.openUrl) services.openUrl(services.storePageUrl);
    Close();
}

void UIGiveMarkForm::OnClose(bool isShutdown, const std::any& userData) {
    ScreenForm::OnClose(isShutdown, userData);
}

}  // namespace Varnok
