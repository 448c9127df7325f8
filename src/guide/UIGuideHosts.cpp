// The steps of the host screens beside the main screen, and the tutorial's place in the game.

#include "guide/UIGuideHosts.h"

#include <filesystem>
#include <functional>
#include <memory>

#include "config/GuideData.h"
#include "engine/ui/NameIndex.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "framework/events/ScreenEvents.h"
#include "guide/GuideForms.h"
#include "player/DataPlayer.h"
#include "player/PlayerServices.h"
#include "player/StageData.h"
#include "scene/ScenePointer.h"
#include "screens/UIBuildSections.h"
#include "screens/UICarItem.h"
#include "screens/UIMissionForm.h"
#include "screens/UIMissionItem.h"
#include "screens/UIStageForm.h"

namespace Varnok {
namespace {

/// Scrolls a list so that `row` sits in the middle of its viewport (the content's parent), or as
/// near as the list's ends allow.
void CentreInList(engine::ui::ScrollView& scroll, engine::Node& content, const engine::Node& row) {
    auto* contentRect = content.Get<engine::ui::RectTransform>();
    auto* viewRect = content.Parent() ? content.Parent()->Get<engine::ui::RectTransform>() : nullptr;
    if (!contentRect || !viewRect) return;
    // World y grows upwards, so a row below the content's origin has a positive depth: content at
    // 900 and row at 600 give 300.
    const float depth = content.WorldPosition().y - row.WorldPosition().y;
    // Movement left over from an earlier drag would otherwise carry the list away from the
    // position set next.
    scroll.StopMovement();
    scroll.SetNormalizedPosition(
        {0, UIItemToggleControl::ScrollbarValue(contentRect->Size().y, viewRect->Size().y, depth)});
}

}  // namespace

// ---- Machine panel ----

bool UIGuideMachineForm::Dispatch(int funcId, bool run) {
    // The table pairs a step's function id with the member that performs it, so a new step on this
    // screen needs an entry here as well as its method.
    return RunStep(this, funcId, run, {{10, &UIGuideMachineForm::Execute10}, {30, &UIGuideMachineForm::Execute30}});
}

// The step advances only from the callback, once the pointer form is done; a button that is not
// shown gives the step up through SkipGuide instead.
void UIGuideMachineForm::Execute10() {
    engine::Node* upgrade = Widget("revenueUpgrade_Btn");
    if (!Shown(upgrade)) {
        SkipGuide();
        return;
    }
    // The callback runs later, when the host may be gone. The reference is tested before anything
    // touches `this`, and the other callbacks in these hosts follow the same pattern.
    engine::Ref<UIGuideBase> self = this;
    OpenGuideForm(upgrade, [self, this] {
        if (!self) return;
        NextGuide();
        CloseHost();
    });
}

void UIGuideMachineForm::Execute30() {
    OpenGuideForm(Widget("close_Btn"));
}

// ---- Manager list ----

bool UIGuideManagerForm::Dispatch(int funcId, bool run) {
    return RunStep(this, funcId, run, {{32, &UIGuideManagerForm::Execute32}});
}

// Looks for the card in the first tab only. A missing tab bar, an empty one or a tab without the
// button all leave `card` null and end in the same check, which moves on with NextGuide and not
// with SkipGuide.
void UIGuideManagerForm::Execute32() {
    engine::Node* tabs = Widget("toggleCtronl");
    engine::Node* tab = tabs && tabs->ChildCount() > 0 ? &tabs->Child(0) : nullptr;
    engine::Node* card = tab ? tab->FindDeep("manager_Btn") : nullptr;
    if (Shown(card)) {
        OpenGuideForm(card);
    } else {
        NextGuide();
    }
}

// ---- Build panel ----

bool UIGuideCarInfoForm::Dispatch(int funcId, bool run) {
    return RunStep(
        this, funcId, run,
        {{5, &UIGuideCarInfoForm::Execute5}, {6, &UIGuideCarInfoForm::Execute6}, {14, &UIGuideCarInfoForm::Execute14}});
}

// Opens no pointer: it switches the tab itself and advances at once, even when the toggle is not
// found. Parameter 1 picks the first toggle, any other value the second.
void UIGuideCarInfoForm::Execute5() {
    const char* name = FirstParameter() == 1 ? "manager_Toggle1" : "manager_Toggle2";
    if (auto* widgets = Widgets())
        if (auto* toggle = widgets->Find<engine::ui::Toggle>(name)) toggle->SetIsOn(true);
    NextGuide();
}

// Walks from the tab to its content, then through the sections of the given kind to the rows
// inside them, and returns the buy button of the first row that matches. A negative contentId
// accepts every section of that kind, while 0 is a real id and accepts only section 0. The result
// is null when a link in the chain is missing or no row matches, so callers must test it.
engine::Node* UIGuideCarInfoForm::RowButton(std::size_t tabIndex, std::string_view kind, int itemId,
                                            std::string_view type, int contentId) const {
    engine::Node* tabs = Widget("toggleCtronl");
    if (!tabs || tabs->ChildCount() <= tabIndex) return nullptr;
    auto* control = tabs->Child(tabIndex).Get<UIItemToggleControl>();
    engine::Node* content = control ? control->Content() : nullptr;
    if (!content) return nullptr;
    for (const auto& child : content->Children()) {
        auto* section = child->Get<UIXXXManagerCardItems>();
        if (!section || section->content != kind || (contentId >= 0 && section->id != contentId)) continue;
        std::vector<UICarItem*> rows;
        child->GetInChildren(rows);  // the rows on show, not pooled ones
        for (UICarItem* row : rows) {
            const UICarItemParam& param = row->Param();
            // An empty type does not mean any type: the row must then belong to the machinery
            // group.
            const bool matches = type.empty() ? param.groupType == GroupTypeEnum::machinery : param.type == type;
            // The first match ends the search, even if that row has no buy button and the result
            // is null.
            if (param.itemId == itemId && matches) return row->GetNode().FindDeep("buy_Btn");
        }
    }
    return nullptr;
}

// Seeks item 1001 of type "add" among the vehicle sections of the second tab, whatever their ids.
void UIGuideCarInfoForm::Execute6() {
    engine::Node* buy = RowButton(1, "vehicle", 1001, "add", -1);
    if (!buy) {
        SkipGuide();
        return;
    }
    engine::Node* tabs = Widget("toggleCtronl");
    // `tabs` and its second child need no test here: RowButton returned a button, so it has
    // already found both.
    if (auto* control = tabs->Child(1).Get<UIItemToggleControl>()) control->MarkShopItem(1001);
    engine::Ref<UIGuideBase> self = this;
    OpenGuideForm(buy, [self, this] {
        if (!self) return;
        NextGuide();
        CloseHost();
    });
}

// Seeks item 201 in the first tab, in machine section 0 only; the empty type makes RowButton go by
// the machinery group.
void UIGuideCarInfoForm::Execute14() {
    engine::Node* buy = RowButton(0, "machine", 201, {}, 0);
    if (!buy) {
        SkipGuide();
        return;
    }
    OpenGuideForm(buy);
}

// ---- Manager detail ----

bool UIGuideManagerInfoForm::Dispatch(int funcId, bool run) {
    return RunStep(this, funcId, run, {{33, &UIGuideManagerInfoForm::Execute33}});
}

// Ends differently from the other steps: after advancing it calls GuideForms::CloseAll where they
// would close just their host, and then fires the event for the main screen.
void UIGuideManagerInfoForm::Execute33() {
    engine::Ref<UIGuideBase> self = this;
    OpenGuideForm(Widget("upgrade_Btn"), [self, this] {
        if (!self) return;
        NextGuide();
        GuideForms::CloseAll();
        PlayerServices::Fire(this, FreshMainUIEventArgs::Create());
    });
}

// ---- Product-order screen ----

bool UIGuideProductOrderForm::Dispatch(int funcId, bool run) {
    return RunStep(this, funcId, run,
                   {{18, &UIGuideProductOrderForm::Execute18},
                    {19, &UIGuideProductOrderForm::Execute19},
                    {20, &UIGuideProductOrderForm::Execute20},
                    {24, &UIGuideProductOrderForm::Execute24},
                    {42, &UIGuideProductOrderForm::Execute42}});
}

// The button is searched for under its board and not in the whole screen, because the name alone
// is ambiguous: steps 18 and 42 both want a "btnAccept", each on a different board. A board that
// is not shown skips the guide, and the callback is then dropped without being called.
void UIGuideProductOrderForm::PointInto(std::string_view part, std::string_view button,
                                        std::function<void()> callback) {
    engine::Node* board = Widget(part);
    if (!Shown(board)) {
        SkipGuide();
        return;
    }
    OpenGuideForm(board->FindDeep(button), std::move(callback));
}

void UIGuideProductOrderForm::Execute18() {
    PointInto("UIOrderNormalBoardItem", "btnAccept");
}
void UIGuideProductOrderForm::Execute19() {
    // The chart form chooses its texts by the step's first parameter and not by this enum value,
    // so the step's data has to name the matching set.
    OpenFlowChart(EnumUIForm::UIGuideFlowChart1Form);
}
void UIGuideProductOrderForm::Execute20() {
    OpenGuideForm(Widget("btnClose"));
}
void UIGuideProductOrderForm::Execute24() {
    PointInto("UIOrderClaimItem", "btnClaim");
}

// Supplies its own callback because, besides advancing, this step must turn showMask off; step 2
// of the fish farm turns it on.
void UIGuideProductOrderForm::Execute42() {
    engine::Ref<UIGuideBase> self = this;
    PointInto("UIOrderWorkshopBoardItem", "btnAccept", [self, this] {
        if (!self) return;
        NextGuide();
        if (dataGuide) dataGuide->showMask = false;
    });
}

// ---- Mission list ----

bool UIGuideMissionForm::Dispatch(int funcId, bool run) {
    return RunStep(this, funcId, run, {{27, &UIGuideMissionForm::Execute27}, {28, &UIGuideMissionForm::Execute28}});
}

// The first parameter says which mission to point at. A mission without a row, or a claim button
// that is not active, counts as passed: the tutorial moves on with NextGuide.
void UIGuideMissionForm::Execute27() {
    auto* screen = GetNode().Get<UIMissionForm>();
    UIMissionItem* item = screen ? screen->GetMissionItem(FirstParameter()) : nullptr;
    if (!item) {
        NextGuide();
        return;
    }
    // The row goes to the middle of the list before the pointer looks for it.
    engine::Node& row = item->GetNode();
    auto* scroll = Widgets() ? Widgets()->Find<engine::ui::ScrollView>("Scroll View") : nullptr;
    engine::Node* content = Widget("missionItemContent");
    // Centring is a help and not a condition: without the scroll view or its content the step
    // still goes on to the button.
    if (scroll && content) CentreInList(*scroll, *content, row);
    engine::Node* claim = row.FindDeep("btnClaim");
    if (Active(claim)) {
        OpenGuideForm(claim);
    } else {
        NextGuide();
    }
}

void UIGuideMissionForm::Execute28() {
    OpenGuideForm(Widget("btnClose"));
}

// ---- Ad-booster pop-up ----

bool UIGuideAdBoosterPopupForm::Dispatch(int funcId, bool run) {
    return RunStep(this, funcId, run, {{48, &UIGuideAdBoosterPopupForm::Execute48}});
}

void UIGuideAdBoosterPopupForm::Execute48() {
    OpenGuideForm(Widget("btnClaim"));
}

// ---- Fish farm ----

bool UIGuideFishFarmForm::Dispatch(int funcId, bool run) {
    return RunStep(this, funcId, run,
                   {{2, &UIGuideFishFarmForm::Execute2},
                    {36, &UIGuideFishFarmForm::Execute36},
                    {37, &UIGuideFishFarmForm::Execute37}});
}

// Points at the hire button only while the player has fewer fishing cats than the first parameter
// asks for. With a parameter of 2, one cat opens the pointer, while two cats close the screen and
// advance straight away. Missing stage data or a button that is not shown takes that second way
// too.
void UIGuideFishFarmForm::Execute2() {
    const StageData* stage = dataPlayer ? dataPlayer->StageData() : nullptr;
    engine::Node* hire = Widget("fishing_cat_hire_btn");
    if (stage && stage->fishingCatAmount < FirstParameter() && Shown(hire)) {
        engine::Ref<UIGuideBase> self = this;
        OpenGuideForm(hire, [self, this] {
            if (!self) return;
            NextGuide();
            if (dataGuide) dataGuide->showMask = true;
            CloseHost();
        });
        return;
    }
    CloseHost();
    NextGuide();
}

void UIGuideFishFarmForm::Execute36() {
    engine::Node* hire = Widget("feed_cat_hire_btn");
    if (Shown(hire)) {
        // The feeding cats' card sits below the catching cats', partly under the list's edge:
        // the list scrolls to it first, as a player would before tapping.
        auto* scroll = Widgets() ? Widgets()->Find<engine::ui::ScrollView>("cat_scroll") : nullptr;
        // The scroll must come before OpenGuideForm, so that the pointer is opened for the
        // button's final place.
        if (scroll && scroll->content) CentreInList(*scroll, *scroll->content, *hire);
        OpenGuideForm(hire);
    } else {
        NextGuide();
    }
}

// This callback captures no `this`: it reaches the form through the reference alone, so a host
// that has gone leaves nothing to close.
void UIGuideFishFarmForm::Execute37() {
    engine::Ref<UIGuideBase> self = this;
    OpenFlowChart(EnumUIForm::UIGuideFlowChart3Form, [self] {
        if (UIGuideBase* host = self.Get())
            if (auto* form = host->GetNode().Get<engine::FormLogic>()) form->Close();
    });
}

// ---- Stage list ----

bool UIGuideStageForm::Dispatch(int funcId, bool run) {
    return RunStep(this, funcId, run, {{46, &UIGuideStageForm::Execute46}});
}

// The screen's nextStageItem decides the target, and the button is looked up inside that row.
// Without such an item there is nothing to expand, so the guide is skipped.
void UIGuideStageForm::Execute46() {
    auto* screen = GetNode().Get<UIStageForm>();
    engine::Node* next = screen ? screen->nextStageItem.Get() : nullptr;
    if (!next) {
        SkipGuide();
        return;
    }
    OpenGuideForm(next->FindDeep("expand_btn"));
}

// ---- Piggy bank ----

bool UIGuidePiggyBankForm::Dispatch(int funcId, bool run) {
    return RunStep(this, funcId, run, {{53, &UIGuidePiggyBankForm::Execute53}});
}

void UIGuidePiggyBankForm::Execute53() {
    // The matching text set, 5, is the one that blanks the chart's description.
    OpenFlowChart(EnumUIForm::UIGuideFlowChart5Form);
}

// ---- Step kinds that no screen carries ----

bool UIGuideBoosterForm::Dispatch(int funcId, bool run) {
    return RunStep(this, funcId, run, {{22, &UIGuideBoosterForm::Execute22}, {23, &UIGuideBoosterForm::Execute23}});
}

// A missing rapid_node leaves `buy` null as well, so both cases reach the one check below.
void UIGuideBoosterForm::Execute22() {
    engine::Node* rapid = Widget("rapid_node");
    engine::Node* buy = rapid ? rapid->FindDeep("buy_btn") : nullptr;
    if (Active(buy)) {
        OpenGuideForm(buy);
    } else {
        SkipGuide();
    }
}

void UIGuideBoosterForm::Execute23() {
    OpenGuideForm(Widget("help_btn"));
}

bool UIGuideEquipDetailForm::Dispatch(int funcId, bool run) {
    // Function ids have meaning only within their host: 14 here is an upgrade step, while 14 in
    // UIGuideCarInfoForm is a purchase.
    return RunStep(this, funcId, run,
                   {{11, &UIGuideEquipDetailForm::Execute11}, {14, &UIGuideEquipDetailForm::Execute14}});
}

void UIGuideEquipDetailForm::Execute11() {
    engine::Node* equip = Widget("equip_btn");
    if (Active(equip)) {
        OpenGuideForm(equip);
    } else {
        SkipGuide();
    }
}

void UIGuideEquipDetailForm::Execute14() {
    engine::Node* upgrade = Widget("upgrade_btn");
    auto* widgets = Widgets();
    auto* button = widgets ? widgets->Find<engine::ui::Selectable>("upgrade_btn") : nullptr;
    // Being visible is not enough here. A disabled button would not answer the tap that the
    // pointer asks for, and the player would be held at it, so the guide is skipped.
    if (Active(upgrade) && button && button->InteractableInHierarchy()) {
        OpenGuideForm(upgrade);
    } else {
        SkipGuide();
    }
}

bool UIGuideLevelUpForm::Dispatch(int funcId, bool run) {
    // Like the other hosts of this section, this one has no entry in HostRows, so AttachHost does
    // not create it.
    return RunStep(this, funcId, run, {{8, &UIGuideLevelUpForm::Execute8}});
}

void UIGuideLevelUpForm::Execute8() {
    OpenGuideForm(Widget("claim_btn"));
}

bool UIGuideMapForm::Dispatch(int funcId, bool run) {
    return RunStep(this, funcId, run, {{28, &UIGuideMapForm::Execute28}});
}

void UIGuideMapForm::Execute28() {
    OpenGuideForm(Widget("goto_btn"));
}

// ---- The tutorial in the game ----

namespace {

// One screen that hosts steps: the form's name, how to put its host on the form's root node, and
// the groups handed to that host.
struct HostRow {
    const char* form;
    std::function<UIGuideBase&(engine::Node&)> make;
    std::vector<int> guideGroups, triggerGroups;
};

// Wraps the adding of a host of type T in a common signature, so that hosts of different classes
// fit in one table. T must derive from UIGuideBase for the returned reference to convert.
template <class T>
std::function<UIGuideBase&(engine::Node&)> Make() {
    return [](engine::Node& node) -> UIGuideBase& { return node.Add<T>(); };
}

/// Which screens host steps and which groups each may start itself or on a trigger. The main
/// line runs 101 to 113 from the main screen; each screen a group visits lists that group.
const std::vector<HostRow>& HostRows() {
    // Built on the first call and shared afterwards; AttachHost and HostForms both read it, so a
    // new host screen is added in this one place.
    static const std::vector<HostRow> rows = {
        {"UIMainForm",
         Make<UIGuideMainScreen>(),
         {101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 113},
         {201, 202, 203, 204, 205, 206}},
        {"UIMachineForm", Make<UIGuideMachineForm>(), {103, 109}, {}},
        {"UIManagerForm", Make<UIGuideManagerForm>(), {111}, {}},
        {"UICarInfoForm", Make<UIGuideCarInfoForm>(), {102, 104}, {}},
        {"UIManagerInfoForm", Make<UIGuideManagerInfoForm>(), {111}, {}},
        {"UIProductOrderForm", Make<UIGuideProductOrderForm>(), {105, 106}, {203}},
        {"UIMissionForm", Make<UIGuideMissionForm>(), {108}, {}},
        {"UIAdBoosterPopupForm", Make<UIGuideAdBoosterPopupForm>(), {}, {206}},
        {"UIFishFarmForm", Make<UIGuideFishFarmForm>(), {101}, {201}},
        {"UIStageForm", Make<UIGuideStageForm>(), {}, {205}},
        {"UIPiggyBankForm", Make<UIGuidePiggyBankForm>(), {}, {201}},
    };
    return rows;
}

// A plain function around the static flag, so that the hooks set in Install read its value at each
// call and not the value it had when they were set.
bool Guiding() {
    return UIGuideBase::IsGuiding;
}

}  // namespace

// Returns null for a form that hosts no steps, which is an ordinary result. The name must match a
// row exactly, with no folder or extension.
UIGuideBase* GuideSystem::AttachHost(engine::Node& root, std::string_view formName) {
    for (const HostRow& row : HostRows()) {
        if (formName != row.form) continue;
        UIGuideBase& host = row.make(root);
        // The groups are assigned after the host has been added to the node, so code that runs
        // during the adding cannot rely on them yet.
        host.GuideGroups = row.guideGroups;
        host.TriggerGroups = row.triggerGroups;
        return &host;
    }
    return nullptr;
}

std::vector<std::string> GuideSystem::HostForms() {
    std::vector<std::string> forms;
    for (const HostRow& row : HostRows()) forms.emplace_back(row.form);
    return forms;
}

// Clears the shared tutorial state first, then connects the hooks through which the forms, the
// scene and the player reach the tutorial.
void GuideSystem::Install(DataPlayer* player) {
    UIGuideBase::ResetShared();
    GuideHost::Attach() = [](engine::Node& root, const std::string& asset) {
        // Table rows hold bare form names, so the asset path is cut down to its stem:
        // "forms/UIStageForm.prefab" becomes "UIStageForm".
        AttachHost(root, std::filesystem::path(asset).stem().string());
    };
    SceneGuide::isGuiding = Guiding;
    // The step is looked up at each call, and 0 stands for no current step.
    SceneGuide::funcId = [] { return UIGuideBase::GuideData ? UIGuideBase::GuideData->FuncId() : 0; };
    // The player is optional: with null the form and scene hooks are still set.
    if (player) player->links.isGuiding = Guiding;
}

}  // namespace Varnok
