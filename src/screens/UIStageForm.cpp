/*
 * Runs the stage list and its cells, the pop-up for a new stage, and the curtain over a scene
 * switch. The list asks its owner for one cell per stage id; each cell compares its id with the
 * player's current stage to choose what it shows, and hands a click on its button to StageRules.
 * Cells and the pop-up share ShowStageUnlocks for their unlock icons. The curtain is separate: it
 * fades in on opening and is closed either by an event that starts the fade-out or by its own
 * timer.
 */
#include "screens/UIStageForm.h"

#include "config/ProductionData.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "framework/FindData.h"
#include "framework/GameEntry.h"
#include "framework/IntStringUtility.h"
#include "framework/events/SceneEvents.h"
#include "framework/events/ScreenEvents.h"
#include "framework/events/ShopEvents.h"
#include "framework/forms/UIExtension.h"
#include "player/DataPlayer.h"
#include "player/PlayerServices.h"
#include "screenkit/FormSamples.h"
#include "screenkit/GuideHost.h"
#include "screenkit/ScreenServices.h"
#include "screenkit/WidgetHelpers.h"
#include "screens/StageRules.h"

namespace Varnok {

namespace {

const bool kList = engine::FormClasses::Register<UIStageForm>("UIStageForm");
const bool kNewStage = engine::FormClasses::Register<UINewStageForm>("UINewStageForm");
const bool kCurtain = engine::FormClasses::Register<UIDownloadForm>("UIDownloadForm");
const bool kCell = RegisterItemLogic<UIStageItem>();
const bool kUnlock = RegisterItemLogic<UIItemStageUnlock>();
// The tour shows the stage list, and the pop-up that greets the second stage.
const bool kListSample = FormSamples::Register(
    204, [](LevelControl*) { return std::any(); }, 0.8f);
// The parameter is stored as its base pointer because std::any matches the exact type: a
// UINewStageParam* in it could not be read out as a UIFormArgument*.
const bool kNewStageSample = FormSamples::Register(205, [](LevelControl*) {
    UINewStageParam* param = UINewStageParam::Create();
    param->StageId = 2;
    return std::any(static_cast<UIFormArgument*>(param));
});

using WidgetHelpers::SetShown;
using WidgetHelpers::SetText;

DataPlayer* Player() {
    return FindData<DataPlayer>();
}

// Null when the stage table module is absent; callers also take a null from the lookup to mean
// that there is no row.
const StageTableData* StageRow(int id) {
    const auto* stages = PlayerServices::Module<DataStageTable>();
    return stages ? stages->GetStageTableData(id) : nullptr;
}

template <class W = engine::Node>
W* In(const engine::Node& root, std::string_view name) {
    if constexpr (std::is_same_v<W, engine::Node>) {
        return WidgetHelpers::FindNode(root, name);
    } else {
        return WidgetHelpers::Find<W>(root, name);
    }
}

}  // namespace

// Shows nothing unless both the stage row and the text table are there. Each unlock of the row
// becomes an item of its own, and isShow picks the lit look or the silhouette for all of them.
void ShowStageUnlocks(OwnerRecords& owner, engine::Node& parent, int stageId, bool isShow) {
    const StageTableData* row = StageRow(stageId);
    const engine::TextTable* texts = ScreenServices::Get().texts;
    if (!row || !texts) return;
    GameRewardCatalog catalog(*texts);
    // The callback holds a Ref and tests it, so an icon is left unattached when the Ref no longer
    // yields its parent.
    engine::Ref<engine::Node> under = &parent;
    for (ItemResourceData& item : StageRules::UnlockItems(row->Row(), catalog))
        owner.ShowItem<UIItemStageUnlock>(
            int(EnumItem::UIItemStageUnlock),
            [under](Item& shown) {
                if (engine::Node* node = under.Get()) {
                    shown.GetNode().SetParent(*node, false);
                    shown.GetNode().SetScale(1.0f);
                    // Runs once per icon, so that the layout takes in the one just attached.
                    engine::ui::RebuildLayout(*node);
                }
            },
            UIItemStageUnlockParam{std::move(item), isShow});
}

// ---- The list ----

void UIStageForm::OnOpen(const std::any& userData) {
    DataPlayer* player = Player();
    if (Tracking* track = PlayerServices::Track(); track && player)
        track->OpenStageFormEvent(player->userData().stageId);
    ScreenForm::OnOpen(userData);
    OnClick("close_btn", [this] {
        PlayButtonSound();
        Close();
    });
    RefreshUI();
    GuideHost::Check(GetNode());
}

// Only adds cells and removes none, so within one opening a second call would ask for a second
// set.
void UIStageForm::RefreshUI() {
    DataPlayer* player = Player();
    const auto* stages = PlayerServices::Module<DataStageTable>();
    if (!player || !stages) return;
    for (int id : StageRules::ListOrder(player->userData().stageId, stages->MaxStageId())) AddStageItem(id);
}

void UIStageForm::AddStageItem(int stageId) {
    auto* scroll = Find<engine::ui::ScrollView>("stage_scroll");
    engine::Ref<engine::Node> content = scroll ? scroll->content.Get() : nullptr;
    Owner().ShowItem<UIStageItem>(
        int(EnumItem::UIStageCell),
        [this, content, stageId](Item& item) {
            engine::Node& node = item.GetNode();
            if (engine::Node* parent = content.Get()) node.SetParent(*parent, false);
            node.SetScale(1.0f);
            // The name is the lookup key for LocationStage, which finds the cell by its id in
            // digits.
            node.SetName(std::to_string(stageId));
            DataPlayer* player = Player();
            // Without a player the current stage counts as 0, which makes stage 1 the next one.
            const int s = player ? player->userData().stageId : 0;
            if (stageId == s + 1) nextStageItem = &node;
            // The cell of stage 1 sets off the scroll to the next stage: with the player on stage
            // 3 the list moves to cell 4. The layout is rebuilt first because the scroll position
            // is worked out from the measured rects.
            if (stageId == 1) {
                if (engine::Node* parent = content.Get()) engine::ui::RebuildLayout(*parent);
                LocationStage(s + 1);
            }
        },
        stageId);
}

void UIStageForm::LocationStage(int id) {
    engine::TweenManager* tweens = Services().tweens;
    if (!tweens) return;
    // The nodes are looked up inside the delayed call instead of being captured, so a scroll view,
    // content or cell that is missing by then just ends it.
    tweens->DelayedCall(
        0.0f,
        [this, id] {
            auto* scroll = Find<engine::ui::ScrollView>("stage_scroll");
            engine::Node* content = scroll ? scroll->content.Get() : nullptr;
            engine::Node* child = content ? content->Find(std::to_string(id)) : nullptr;
            if (!child) return;
            auto* view = scroll->GetNode().Get<engine::ui::RectTransform>();
            auto* box = content->Get<engine::ui::RectTransform>();
            auto* cell = child->Get<engine::ui::RectTransform>();
            if (!view || !box || !cell) return;
            // The cell's centre below the content's top edge, as a local y (down is negative).
            const float y = cell->CanvasRect().y + cell->CanvasRect().h * 0.5f - box->CanvasRect().Top();
            // With a cell at y 300, 100 high, and the content's top at 1000, y is 300 + 50 - 1000
            // = -650. LocationValue turns this and the heights of view and content into the
            // vertical scroll position.
            const float value = StageRules::LocationValue(view->Size().y, box->Size().y, y);
            scroll->SetNormalizedPosition({0, value});
        },
        this);
}

void UIStageForm::OnClose(bool isShutdown, const std::any& userData) {
    ScreenForm::OnClose(isShutdown, userData);
    // The reference is only good for this opening; the cell callback sets it again on the next
    // one.
    nextStageItem = nullptr;
}

// ---- A stage cell ----

void UIStageItem::OnShow(const std::any& userData) {
    ItemLogicEx::OnShow(userData);
    // The pointer form of any_cast gives null instead of throwing when the argument is not an int.
    // The id then becomes -1, which makes RefreshUI return at once, while the captions are still
    // set.
    const int* id = std::any_cast<int>(&userData);
    id_ = id ? *id : -1;
    if (!id) engine::Log::Error("UIStageItemParam userData is nil");
    RefreshUI();
    RefreshText();
}

void UIStageItem::OnHide(bool isShutdown, const std::any& userData) {
    ItemLogicEx::OnHide(isShutdown, userData);
    // Removed by its id, so that a cell shown again does not carry the handler of its last
    // showing. An id of 0 means that none is bound.
    if (auto* expand = In<engine::ui::Button>(GetNode(), "expand_btn")) expand->onClick.Remove(expand_);
    expand_ = 0;
}

// The kind of the cell, worked out from its id and the player's stage, decides every branch.
// Shared nodes such as last_node and new_node are set both ways, so a cell refreshed as another
// kind does not keep the old look.
void UIStageItem::RefreshUI() {
    const engine::Node& root = GetNode();
    DataPlayer* player = Player();
    if (id_ < 0 || !player) return;
    const int s = player->userData().stageId;
    const StageCellKind kind = StageRules::KindOf(id_, s);
    auto* icon = In<engine::ui::Image>(root, "current_stage_icon");
    if (kind == StageCellKind::Teaser) {
        SetShown(In(root, "last_node"), true);
        SetShown(In(root, "new_node"), false);
        WidgetHelpers::SetSprite(In<engine::ui::Image>(root, "last_stage_icon"), "StageIcon", "ui_level_13");
        SetText(In<engine::ui::Text>(root, "stage_name_text"), ScreenText::Get("UIStageItem2_stage_name_text"));
        return;
    }
    SetShown(In(root, "last_node"), false);
    SetShown(In(root, "new_node"), true);
    const StageTableData* row = StageRow(id_);
    // Set before the early return below, so that First and Other cells still get their name and
    // icon. A Preview is left out because it gets a placeholder name and icon further down.
    const bool known = kind != StageCellKind::Preview;
    if (known && row) {
        WidgetHelpers::SetSprite(icon, "StageIcon", row->Row().Icon);
        SetText(In<engine::ui::Text>(root, "stage_name_text"), ScreenText::Get(row->Row().Name));
    }
    const bool first = kind == StageCellKind::First;
    for (const char* name : {"revenue_bg", "new_unlock_bg", "new_img"}) SetShown(In(root, name), !first);
    SetShown(In(root, "expand_btn"), kind == StageCellKind::Next);
    SetShown(In(root, "duigou_img"), kind == StageCellKind::Reached || first);
    // First and Other cells stop before the status, revenue and unlock icons are filled in, and so
    // does a cell without a row.
    if (first || kind == StageCellKind::Other || !row) return;
    if (kind == StageCellKind::Preview) {
        WidgetHelpers::SetSprite(icon, "StageIcon", "ui_level_13");
        SetText(In<engine::ui::Text>(root, "stage_name_text"), ScreenText::Get("UIStageItem1_stage_name_text"));
        SetText(In<engine::ui::Text>(root, "stage_status_text"), "?????");
        SetText(In<engine::ui::Text>(root, "revenue_value_text"), "x???");
        // The coming unlocks appear as dark silhouettes, in keeping with the question marks above.
        UpdateUnlock(false);
        return;
    }
    SetText(In<engine::ui::Text>(root, "stage_status_text"), ScreenText::Get(row->Row().Desc));
    SetText(In<engine::ui::Text>(root, "revenue_value_text"), "x" + std::to_string(row->Row().RevenueMultiple));
    if (kind == StageCellKind::Next) {
        SetText(In<engine::ui::Text>(root, "cost_coin_text"),
                IntStringUtility::BigIntegerToString(row->Row().StageGoldCost));
        SetText(In<engine::ui::Text>(root, "cost_cat_coin_text"), std::to_string(row->Row().StageJellyCost));
        if (auto* expand = In<engine::ui::Button>(root, "expand_btn")) {
            // Decided at the moment of the refresh: later changes to the player's data do not
            // reach the button until RefreshUI runs again.
            expand->SetInteractable(StageRules::CanOpen(row->Row(), player->userData()));
            // Taking off the previous handler first keeps just one bound however often the cell is
            // refreshed; two would open the stage twice on one click.
            expand->onClick.Remove(expand_);
            expand_ = expand->onClick.Add([this] { OnExpandClick(); });
        }
    }
    UpdateUnlock(true);
}

void UIStageItem::RefreshText() {
    SetText(In<engine::ui::Text>(GetNode(), "revenue_text"), ScreenText::Get("UIStageCell_revenue_bg_revenue_text"));
    SetText(In<engine::ui::Text>(GetNode(), "expand_btn_text"),
            ScreenText::Get("UIStageCell_expand_btn_expand_btn_text"));
    WidgetHelpers::ApplyFonts(GetNode());
}

void UIStageItem::UpdateUnlock(bool isShow) {
    if (engine::Node* parent = In(GetNode(), "new_unlock_bg")) ShowStageUnlocks(Records(), *parent, id_, isShow);
}

// If the player, the stage table or the form manager is missing, the click does nothing and makes
// no sound. The opening itself is left to StageRules::OpenStage, which gets its screens through
// GameScreens.
void UIStageItem::OnExpandClick() {
    DataPlayer* player = Player();
    const auto* stages = PlayerServices::Module<DataStageTable>();
    engine::FormManager* ui = GameEntry::UI();
    if (!player || !stages || !ui) return;
    WidgetHelpers::PlaySound(int(EnumSound::ui_button));
    StageRules::OpenStage(*player, *stages, id_, StageRules::GameScreens(*ui));
}

void UIItemStageUnlock::OnShow(const std::any& userData) {
    ItemLogicEx::OnShow(userData);
    const auto* param = std::any_cast<UIItemStageUnlockParam>(&userData);
    if (!param) {
        engine::Log::Error("UIItemStageUnlockParam userData is nil");
        return;
    }
    auto* icon = In<engine::ui::Image>(GetNode(), "icon");
    WidgetHelpers::SetSprite(icon, param->ItemResourceData.Atlas, param->ItemResourceData.Icon);
    SetShown(In(GetNode(), "unlock_flag"), !param->IsShow);
    // White leaves the sprite's colours as they are. Black at alpha 166 of 255, about 65 %, leaves
    // only its shape.
    if (icon) icon->color = param->IsShow ? engine::Color{255, 255, 255, 255} : engine::Color{0, 0, 0, 166};
}

// ---- The new-stage pop-up ----

void UINewStageForm::OnOpen(const std::any& userData) {
    ScreenForm::OnOpen(userData);
    UINewStageParam* param = Argument<UINewStageParam>(userData);
    if (!param) {
        engine::Log::Error("UINewStageParam is nil");
        return;
    }
    // Set only once the argument is accepted, so that OnClose sends its events only for a pop-up
    // that was really filled in.
    opened_ = true;
    PlaySound(EnumSound::effect_fireworks);
    for (const char* button : {"start_btn", "start_close"})
        OnClick(button, [this] {
            PlayButtonSound();
            Close();
        });
    SetTextKey("title_text", "Congratulations");
    SetTextKey("des_text", "NewStage_des");
    SetTextKey("revenue_text", "UIStageCell_revenue_bg_revenue_text");
    SetTextKey("start_btn_text", "Start_Work");
    // Without a row the pop-up still opens, with its fixed captions and buttons but no stage
    // details.
    if (const StageTableData* row = StageRow(param->StageId)) {
        SetText("stage_status_text", ScreenText::Get(row->Row().Desc));
        SetText("revenue_value_text", "x" + std::to_string(row->Row().RevenueMultiple));
        SetText("stage_name_text", ScreenText::Get(row->Row().Name));
        if (engine::Node* parent = Find("new_unlock_bg")) ShowStageUnlocks(Owner(), *parent, param->StageId, true);
        SetSprite("current_stage_icon", "StageIcon", row->Row().Icon);
    }
    PopIn("panel");
}

void UINewStageForm::OnClose(bool isShutdown, const std::any& userData) {
    ScreenForm::OnClose(isShutdown, userData);
    if (!opened_) return;
    // Cleared before the events go out, so a second close, even one set off by a listener, sends
    // nothing more.
    opened_ = false;
    PlayerServices::Fire(this, ShowPopUIEventArgs::Create());
    PlayerServices::Fire(this, GiftPop_OnFirstEnterStageEventArgs::Create());
}

// ---- The curtain ----

void UIDownloadForm::SetAlpha(float background, float skeleton) {
    // Both arguments run from 0 to 1, but the image colour takes a byte and the cast drops the
    // fraction: 0.5 gives 127. A value outside that range would not fit the byte.
    if (auto* image = Find<engine::ui::Image>("background")) image->color.a = std::uint8_t(background * 255);
    for (const char* name : {"skeleton", "bgSkeleton"})
        if (auto* group = Find<engine::ui::CanvasGroup>(name)) group->alpha = skeleton;
}

void UIDownloadForm::OnOpen(const std::any& userData) {
    ScreenForm::OnOpen(userData);
    closing_ = false;
    UIDownloadParam* param = Argument<UIDownloadParam>(userData);
    if (!param) {
        engine::Log::Error("UIDownloadParam is nil");
        return;
    }
    closeTime = kCloseTime;
    // The callback runs here, before the listener is bound and the fade-in starts, and not when
    // the fade ends. The timer is restarted ahead of it.
    if (param->OpenCallback) param->OpenCallback();
    Listen(this, &UIDownloadForm::OnCloseAnim);
    SetAlpha(0, 0);
    if (engine::TweenManager* tweens = Services().tweens) {
        // The tween takes v from 1 down to 0 in one second and the alpha is its complement: at v =
        // 0.25 the curtain is at 0.75. The value is shared because both lambdas use it after this
        // method has returned.
        auto value = std::make_shared<float>(1.0f);
        tweens->To<float>([value] { return *value; },
                          [this, value](float v) {
                              *value = v;
                              SetAlpha(1 - v, 1 - v);
                          },
                          0.0f, 1.0f, this);
    } else {
        // Without a tween manager the curtain is opaque at once.
        SetAlpha(1, 1);
    }
}

void UIDownloadForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    ScreenForm::OnUpdate(elapseSeconds, realElapseSeconds);
    closeTime -= elapseSeconds;
    // The flag limits the timeout to one close request, since updates can go on arriving with the
    // timer already below zero.
    if (closeTime <= 0 && !closing_) {
        closing_ = true;
        if (engine::FormManager* ui = GameEntry::UI()) UIExtension::CloseDownloadForm(*ui);
    }
}

// Without a tween manager the event has no effect, and the timer in OnUpdate is what closes the
// curtain.
void UIDownloadForm::OnCloseAnim(engine::EventSender, CloseDownLoadFormEventArgs&) {
    engine::TweenManager* tweens = Services().tweens;
    engine::FormManager* ui = GameEntry::UI();
    if (!tweens || !ui) return;
    auto background = std::make_shared<float>(1.0f);
    tweens->To<float>([background] { return *background; },
                      [this, background](float v) {
                          *background = v;
                          if (auto* image = Find<engine::ui::Image>("background"))
                              image->color.a = std::uint8_t(v * 255);
                      },
                      0.0f, 1.5f, this);
    // The skeletons wait 0.5 s and then fade for 1 s, so they end together with the background's
    // 1.5 s fade. The sequence closes the form only after that, when nothing of the curtain is
    // visible.
    auto skeleton = std::make_shared<float>(1.0f);
    engine::Sequence& fade = tweens->NewSequence();
    fade.AppendInterval(0.5f);
    fade.Append(tweens->To<float>([skeleton] { return *skeleton; },
                                  [this, skeleton](float v) {
                                      *skeleton = v;
                                      for (const char* name : {"skeleton", "bgSkeleton"})
                                          if (auto* group = Find<engine::ui::CanvasGroup>(name)) group->alpha = v;
                                  },
                                  0.0f, 1.0f, this));
    fade.AppendCallback([ui] { UIExtension::CloseDownloadForm(*ui); });
    // The fade's setters use this form, so the sequence is linked to it and must not run on after
    // the form is gone.
    fade.SetLink(*this);
}

}  // namespace Varnok
