/*
 * Shows one of five tutorial charts and tells whoever opened it when it closes. Opening keeps the
 * argument's close callback and fills the texts from the set that the step's first parameter
 * names; the confirm button closes the form, and closing runs the callback unless the game is
 * shutting down. Opened without a usable argument, the form only marks itself inert, and its next
 * update closes it.
 */
#include "guide/UIGuideFlowChartForm.h"

#include <string>

#include "config/GuideData.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "framework/LocalizationText.h"
#include "guide/GuideArguments.h"
#include "guide/GuideScreen.h"
#include "screenkit/ScreenServices.h"

namespace Varnok {

namespace {

// The constant exists for its initializer, which registers the class under its name during static
// initialization.
const bool kUIGuideFlowChartFormRegistered =
    engine::FormClasses::Register<UIGuideFlowChartForm>("UIGuideFlowChartForm");

}  // namespace

// Fields a set leaves out fall back to "" and not to null, so FillTexts can turn each one into a
// std::string. Sets 2 to 4 give no captions and so keep the layout's six.
UIGuideFlowChartForm::TextSet UIGuideFlowChartForm::TextsOf(int set) {
    switch (set) {
        case 1:
            return {"UIGuideFlowChart1Form_title",
                    "UIGuideFlowChart1Form_one_text",
                    "UIGuideFlowChart1Form_tow_text",
                    "UIGuideFlowChart1Form_three_text",
                    "UIGuideFlowChart1Form_des_text",
                    {"UIOrderNormalBoardItem_btnReject_Text", "UIOrderNormalBoardItem_btnAccept_Text",
                     "UIOrderNormalBoardItem_GameObject_Text", "icon_1_text_4",
                     "orderRewardCell_orderRewardCell_rewardName", "item_name_3"}};
        case 2:
            return {"UIGuideFlowChart2Form_title", "UIGuideFlowChart2Form_one_text", "UIGuideFlowChart2Form_tow_text",
                    "UIGuideFlowChart2Form_three_text", "UIGuideFlowChart2Form_des_text"};
        case 3:
            return {"UIGuideFlowChart3Form_title", "UIGuideFlowChart3Form_one_text", "UIGuideFlowChart3Form_tow_text",
                    "UIGuideFlowChart3Form_three_text", "UIGuideFlowChart3Form_des_text"};
        case 4:
            return {"UIGuideFlowChart4Form_title", "UIGuideFlowChart4Form_one_text", "UIGuideFlowChart4Form_tow_text",
                    "UIGuideFlowChart4Form_three_text", "UIGuideFlowChart4Form_des_text"};
        case 5:
            // An empty description key alone would leave the layout's text standing; the closing
            // `true` (clearDes) is what blanks it.
            return {"UIGuideFlowChart5Form_title",
                    "UIGuideFlowChart5Form_one_text",
                    "UIGuideFlowChart5Form_tow_text",
                    "UIGuideFlowChart5Form_three_text",
                    "",
                    {"subUpgrade_Tex", "icon_1_text_2", "icon_1_text_2", "icon_1_text_6", "icon_1_text_5",
                     "mission_shortcut_btnClaim_Claim"},
                    true};
        default:
            return {};
    }
}

void UIGuideFlowChartForm::SetKeyed(const char* widget, const std::string& key) {
    if (!key.empty()) SetTextKey(widget, key);
}

void UIGuideFlowChartForm::OnOpen(const std::any& userData) {
    ScreenForm::OnOpen(userData);
    inert_ = false;
    const UIGuideParam* param = Argument<UIGuideParam>(userData);
    if (!param) {
        engine::Log::Info("UIGuideParam is nil");
        // This path returns before the confirm button gets its handler, so the flag is what lets
        // OnUpdate close the form.
        inert_ = true;
        return;
    }
    closeCallBack_ = param->CloseCallBack;
    GuideScreen::RequestMask(false);
    OnClick("confirm_btn", [this] {
        PlayButtonSound();
        Close();
    });
    const std::vector<int>* parameters = param->GuideData ? &param->GuideData->TypeParameter() : nullptr;
    // A step without parameters gives set 0, for which TextsOf returns only empty keys: the
    // layout's texts stay and just the button's caption is set.
    FillTexts(parameters && !parameters->empty() ? parameters->front() : 0);
    PopIn("panel");
}

void UIGuideFlowChartForm::FillTexts(int set) {
    // The layout's own texts come first, in the current language; a set then replaces its own.
    RefreshKeyedTexts();
    SetTextKey("confirm_btn_text", "Confirm");
    const TextSet texts = TextsOf(set);
    SetKeyed("title_text", texts.title);
    SetKeyed("one_text", texts.one);
    SetKeyed("tow_text", texts.two);
    SetKeyed("three_text", texts.three);
    SetKeyed("des_text", texts.des);
    if (texts.clearDes) SetText("des_text", std::string());
    for (int i = 0; i < 6; ++i) {
        const std::string key = texts.icons[i];
        if (key.empty()) continue;
        const std::string widget = "icon_1_text_" + std::to_string(i + 1);
        // The yarn caption names the reward that follows, as the coin caption does.
        if (key == "item_name_3") {
            // With the colon added the caption is no longer a key, so it goes in as finished text.
            SetText(widget, ScreenText::Get(key) + ":");
        } else {
            SetTextKey(widget, key);
        }
    }
}

void UIGuideFlowChartForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    ScreenForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!inert_) return;
    inert_ = false;
    Close(true);
}

void UIGuideFlowChartForm::OnClose(bool isShutdown, const std::any& userData) {
    ScreenForm::OnClose(isShutdown, userData);
    // The callback moves to a local and the member is cleared before the call, so a callback that
    // opens this form again does not have its new callback wiped.
    std::function<void()> callback = std::move(closeCallBack_);
    closeCallBack_ = nullptr;
    if (callback && !isShutdown) callback();
}

}  // namespace Varnok
