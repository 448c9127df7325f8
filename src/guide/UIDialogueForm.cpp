/*
 * Plays one dialogue as a sequence of texts and reports back when it is over. OnOpen takes the
 * argument, copies the dialogue's line ids and shows the first line; each tap on either button
 * then goes through OnNextClick to NextDialog, which shows another line or closes the form.
 * OnUpdate enables the buttons once their countdown runs out and carries out a close that OnOpen
 * asked for. OnClose runs the caller's callback, which is how the tutorial learns that the step is
 * done.
 */
#include "guide/UIDialogueForm.h"

#include "config/GuideData.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Node.h"
#include "framework/forms/FormArguments.h"
#include "guide/GuideAnimators.h"
#include "guide/GuideScreen.h"
#include "guide/UIItemGuideCells.h"
#include "player/PlayerServices.h"
#include "screenkit/ScreenServices.h"

namespace Varnok {

namespace {

const bool kUIDialogueFormRegistered = engine::FormClasses::Register<UIDialogueForm>("UIDialogueForm");

}  // namespace

bool UIDialogueForm::FingerPosition(int dialogId, engine::Vec2& position) {
    // For other ids `position` is left untouched, so callers must check the result before using
    // it.
    if (dialogId == 101) position = {0, -200};
    if (dialogId == 102) position = {0, -100};
    return dialogId == 101 || dialogId == 102;
}

bool UIDialogueForm::AcceptsTaps() const {
    // Reading one button is enough, as SetButtonsInteractable switches both together; a missing
    // button counts as taking no taps.
    const engine::ui::Button* button = full_btn.Get();
    return button && button->interactable;
}

void UIDialogueForm::OnInit(const std::any& userData) {
    ScreenForm::OnInit(userData);
    dialog_tmp = Find<engine::ui::Text>("dialog_tmp");
    nextBtn = Find<engine::ui::Button>("nextBtn");
    full_btn = Find<engine::ui::Button>("full_btn");
    finger = Find("finger");
    // The leading space is part of the name searched for.
    item_node = Find(" item_node");
    // A button waiting for its moment keeps its colours.
    for (engine::ui::Button* button : {nextBtn.Get(), full_btn.Get()})
        if (button) button->greyWhenDisabled = false;
    // The screen-wide button is the dim itself, which must not shrink under the finger.
    if (engine::ui::Button* screen = full_btn.Get()) screen->pressedScale = 1;
    if (engine::Node* cat = Find("guide_cat")) GuideAnimators::Breathe(*cat);
    if (engine::Node* arrow = Find("nextBtn")) GuideAnimators::Float(*arrow, 0.4f);
    if (engine::Node* hand = Find("finger_img")) GuideAnimators::Tap(*hand);
}

void UIDialogueForm::SetButtonsInteractable(bool interactable) {
    for (engine::ui::Button* button : {nextBtn.Get(), full_btn.Get()})
        if (button) button->SetInteractable(interactable);
}

void UIDialogueForm::OnOpen(const std::any& userData) {
    ScreenForm::OnOpen(userData);
    SetButtonsInteractable(false);
    btnNextinteractableTime = kOpenLock;
    closeNow_ = false;
    index = 0;
    lines_.clear();
    const UIDialogueParam* param = Argument<UIDialogueParam>(userData);
    if (!param) {
        engine::Log::Error("UIDialogueParam is nil");
        // The close is left to the next OnUpdate instead of being called from inside the opening.
        // No callback has been taken on this path, so none runs.
        closeNow_ = true;
        return;
    }
    // Taken before the lines are checked, so a dialogue without lines still reports its end
    // through OnClose.
    closeCallBack_ = param->CloseCallBack;
    SetTextKey("left_name_text", "left_name_text");
    // UIGuideBase raises the mask request when it starts a step; it is withdrawn here because this
    // form has to receive the taps itself.
    GuideScreen::RequestMask(false);
    if (engine::Node* parent = item_node.Get(); parent && param->Item > 0)
        ShowGuideTaskCell(*this, *parent, param->Item, param->ItemType, 1, std::string());

    const auto* dialogues = PlayerServices::Module<DataDialogue>();
    const std::vector<int>* lines = dialogues ? dialogues->GetDialogByDialogId(param->DialogId) : nullptr;
    engine::Vec2 fingerAt;
    const bool pointing = FingerPosition(param->DialogId, fingerAt);
    if (engine::Node* hand = finger.Get()) {
        hand->SetActive(pointing);
        // The finger is moved only for a dialogue that shows it, since `fingerAt` holds no chosen
        // place otherwise.
        if (auto* rt = hand->Get<engine::ui::RectTransform>(); rt && pointing) rt->MoveTo(fingerAt);
    }
    if (!lines || lines->empty()) {
        // A dialogue without lines has nothing to say: it ends at once, so the tutorial goes on.
        engine::Log::Error("dialog is nil ,DialogId as {}", param->DialogId);
        closeNow_ = true;
        return;
    }
    lines_ = *lines;
    PlaySound(EnumSound::effect_tutorial_appear);
    OnClick("nextBtn", [this] { OnNextClick(); });
    OnClick("full_btn", [this] { OnNextClick(); });
    NextDialog();
}

void UIDialogueForm::OnNextClick() {
    PlayButtonSound();
    NextDialog();
}

void UIDialogueForm::NextDialog() {
    // `index` counts the lines already shown. With two lines, opening shows the first (index 1),
    // one tap shows the second (index 2), and the next tap finds nothing left and closes.
    if (index >= int(lines_.size())) {
        Close(true);
        return;
    }
    const auto* dialogues = PlayerServices::Module<DataDialogue>();
    const DialogueData* line = dialogues ? dialogues->GetDialogueData(lines_[std::size_t(index)]) : nullptr;
    // A line id without a row shows an empty text but still counts as a line, so the dialogue can
    // go on to its end.
    SetText(dialog_tmp.Get(), line ? ScreenText::Get(line->Row().Dialog) : std::string());
    ++index;
    btnNextinteractableTime = kLineLock;
}

void UIDialogueForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    ScreenForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (closeNow_) {
        // Cleared before closing, so the request is carried out once.
        closeNow_ = false;
        Close(true);
        return;
    }
    if (btnNextinteractableTime > 0) {
        btnNextinteractableTime -= elapseSeconds;
        if (btnNextinteractableTime <= 0) SetButtonsInteractable(true);
    }
}

void UIDialogueForm::OnClose(bool isShutdown, const std::any& userData) {
    ScreenForm::OnClose(isShutdown, userData);
    // Moved out before it is called, because the callback may start the next tutorial step, which
    // can open a dialogue again and store a new callback; clearing the member afterwards would
    // wipe that one.
    std::function<void()> callback = std::move(closeCallBack_);
    closeCallBack_ = nullptr;
    lines_.clear();
    // On shutdown the callback is dropped, so the step is not completed by the form being torn
    // down.
    if (callback && !isShutdown) callback();
}

}  // namespace Varnok
