/*
 * Runs a tabbed screen whose pages are loaded as separate section items. Opening picks the tabs
 * from the player's mode and asks for one section per tab; each section is tied to a toggle by
 * position when it arrives, and from then on the toggle shows or hides it. The red dots are worked
 * out from a list of card ids, taken first from the level and later from an event. Toggles are
 * kept from one opening to the next, so closing must remove the listeners collected during the
 * opening.
 */
#include "screens/UIManagerForm.h"

#include "config/ProductionData.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/GameEntry.h"
#include "framework/events/SceneEvents.h"
#include "framework/events/ScreenEvents.h"
#include "player/DataPlayer.h"
#include "player/PlayerServices.h"
#include "scene/LevelControl.h"
#include "screenkit/FormSamples.h"
#include "screenkit/GuideHost.h"
#include "screenkit/ScreenServices.h"
#include "screenkit/WidgetHelpers.h"
#include "screens/BuildRules.h"
#include "screens/UIBuildSections.h"

namespace Varnok {

namespace {

const bool kUIManagerFormRegistered = engine::FormClasses::Register<UIManagerForm>("UIManagerForm");
const bool kUIManagerFormSample = FormSamples::Register(
    int(EnumUIForm::UIManagerForm),
    [](LevelControl* level) { return std::any(static_cast<UIFormArgument*>(UIManagerParam::Create(level, false))); },
    1.2f);

// Every mode labels its tabs with the main stages' tab texts.
constexpr std::array<int, 3> kTabLabels = {17, 18, 19};

// Without player data the mode is 0, which TabsOf answers with the three default tabs.
int ModeType() {
    auto* data = GameEntry::Data();
    return data && data->Has<DataPlayer>() ? data->Get<DataPlayer>().userData().modeType : 0;
}

}  // namespace

// The order of the tabs matters: it is the order in which sections are asked for and so the toggle
// each one is paired with. Modes 1 and 2 have two tabs, and OnOpen then hides the third toggle.
std::vector<UIManagerForm::Tab> UIManagerForm::TabsOf(int modeType) {
    using G = GroupTypeEnum;
    switch (modeType) {
        case 1:
            return {{0, int(G::production_activity)}, {1, int(G::sales_activity)}};
        case 2:
            return {{13, int(G::real_Estate)}, {14, int(G::facilities)}};
        default:
            return {{17, int(G::production)}, {18, int(G::sales)}, {19, int(G::super)}};
    }
}

// One card is enough to light a tab: ids 3 and 27 light the first and the third. Ids outside the
// ranges, such as 15 or 22 to 25, light nothing.
std::array<bool, 3> UIManagerForm::TabRedPoints(const std::vector<int>& cardIds) {
    std::array<bool, 3> lit{};
    for (int id : cardIds) {
        if (id <= 14) {
            lit[0] = true;
        } else if (id >= 16 && id <= 20) {
            lit[1] = true;
        } else if (id == 21 || (id >= 26 && id <= 38)) {
            lit[2] = true;
        }
    }
    return lit;
}

void UIManagerForm::OnInit(const std::any& userData) {
    ScreenForm::OnInit(userData);
    // The node names count from 1, so toggles_[0] is "manager_Toggle1".
    for (std::size_t i = 0; i < toggles_.size(); ++i)
        toggles_[i] = Find<engine::ui::Toggle>("manager_Toggle" + std::to_string(i + 1));
}

void UIManagerForm::OnOpen(const std::any& userData) {
    GuiForm::OnOpen(userData, 1.0f);
    const UIManagerParam* param = Argument<UIManagerParam>(userData);
    // Without an argument nothing is hooked up and opened_ stays false, which makes OnClose skip
    // its own clean-up.
    if (!param) {
        engine::Log::Error("levelControl is nil");
        return;
    }
    opened_ = true;
    level_ = param->LevelControl;
    const bool vip = param->isVIP;
    OnClick("close_Btn", [this] { OnCloseBtnClick(); });
    OnClick("shop_Btn", [this] { OnShopBtnClick(); });
    SetTabTexts();
    const int mode = ModeType();
    const std::vector<Tab> tabs = TabsOf(mode);
    if (engine::ui::Toggle* third = toggles_[2].Get()) third->GetNode().SetActive(tabs.size() > 2);
    for (const Tab& tab : tabs) {
        Owner().ShowItem<UIItemToggleControl>(
            int(EnumItem::UIItemToggleControl),
            [this, vip, mode](Item& item) { SectionArrived(item.GetNode(), vip && mode == 0); },
            UIItemToggleControlParam{tab.tabDescId, GroupTypeEnum(tab.groupType), mode, -1, level_});
    }
    if (engine::ui::Toggle* first = toggles_[0].Get()) {
        auto id = first->onValueChanged.Add([this](bool on) {
            // This fires when the first tab is switched off, that is, when another tab takes over.
            if (!on) PlayerServices::Fire(this, OnStorageTipShowEventArgs::Create());
        });
        toggleListeners_.emplace_back(first, id);
    }
    // Without a level the list is empty and all three dots go out.
    RefreshManagerRedPoint(level_ ? level_->managerRedPoint : std::vector<int>{});
    GuideHost::Check(GetNode());
    Listen(this, &UIManagerForm::OnManagerRedPointChanged);
}

void UIManagerForm::SetTabTexts() {
    const auto* tabs = PlayerServices::Module<DataTabDesc>();
    for (std::size_t i = 0; i < toggles_.size(); ++i) {
        engine::ui::Toggle* toggle = toggles_[i].Get();
        const TabDescData* row = tabs ? tabs->GetTabDescData(kTabLabels[i]) : nullptr;
        if (!toggle || !row) continue;
        const std::string label = ScreenText::Get(row->Row().Tab);
        // Each toggle carries its label twice, once in the background and once in the checkmark,
        // and both copies must be set for the tab to read the same whether it is selected or not.
        for (const char* path : {"background/production_Tex", "checkmark/production_Tex"})
            if (engine::Node* text = toggle->GetNode().Find(path)) SetText(text->Get<engine::ui::Text>(), label);
    }
}

void UIManagerForm::SectionArrived(engine::Node& section, bool openOnVip) {
    engine::Node* holder = Find("toggleCtronl");
    engine::Node* group = Find("managerToggleGroup");
    if (!holder || !group) return;
    section.SetParent(*holder, false);
    section.SetPosition(engine::Vec3{});
    section.SetScale(1.0f);
    if (auto* rect = section.Get<engine::ui::RectTransform>()) rect->Stretch();
    // The sections arrive in tab order and pair with the tab buttons by position.
    const std::size_t index = section.SiblingIndex();
    // A section beyond the last button gets no toggle and is left without a listener.
    engine::ui::Toggle* toggle = index < group->ChildCount() ? group->Child(index).Get<engine::ui::Toggle>() : nullptr;
    if (!toggle) return;
    // The toggle may have changed before the section arrived, so the first visibility is taken
    // from its present state.
    section.SetActive(toggle->IsOn());
    engine::Ref<engine::Node> shown = &section;
    engine::Ref<engine::ui::Toggle> owner = toggle;
    auto id = toggle->onValueChanged.Add([shown, owner](bool on) {
        PlayButtonSound();
        if (engine::Node* node = shown.Get()) node->SetActive(on);
        if (engine::ui::Toggle* t = owner.Get()) WidgetHelpers::SetShown(t->GetNode().Find("checkmark"), on);
    });
    toggleListeners_.emplace_back(toggle, id);
    // This must follow the listener's registration above: switching the toggle on is what shows
    // the section. Index 1 is the second tab.
    if (openOnVip && index == 1) toggle->SetIsOn(true);
}

void UIManagerForm::RefreshManagerRedPoint(const std::vector<int>& cardIds) {
    const std::array<bool, 3> lit = TabRedPoints(cardIds);
    SetActive("productionTip_Img", lit[0]);
    SetActive("salesTip_Img", lit[1]);
    SetActive("superTip_Img", lit[2]);
}

void UIManagerForm::OnManagerRedPointChanged(engine::EventSender, ManagerRedPointChangedTipsEventArgs& e) {
    RefreshManagerRedPoint(e.managerRedPoint);
}

void UIManagerForm::OnShopBtnClick() {
    PlayButtonSound();
    // The shop is told only which screen opened it, which is no shop argument: it shows the
    // player's own coast and marks nothing.
    Open(EnumUIForm::UIShopForm);
}

void UIManagerForm::OnCloseBtnClick() {
    PlayButtonSound();
    PlayerServices::Fire(this, FreshMainUIEventArgs::Create());
    Close(0.5f);
}

void UIManagerForm::OnClose(bool isShutdown, const std::any& userData) {
    // The clean-up runs only after an opening that had its argument, and only once for it.
    if (opened_) {
        opened_ = false;
        for (auto& [toggle, id] : toggleListeners_)
            if (engine::ui::Toggle* t = toggle.Get()) t->onValueChanged.Remove(id);
        toggleListeners_.clear();
        // The next opening starts on the first tab.
        for (std::size_t i = 0; i < toggles_.size(); ++i) {
            engine::ui::Toggle* toggle = toggles_[i].Get();
            if (!toggle) continue;
            toggle->SetIsOn(i == 0, false);
            // The checkmark is set by hand, since the listeners that normally do it were removed
            // above.
            WidgetHelpers::SetShown(toggle->GetNode().Find("checkmark"), i == 0);
        }
        // The level belongs to one opening, so the pointer is not kept beyond it.
        level_ = nullptr;
    }
    ScreenForm::OnClose(isShutdown, userData);
}

}  // namespace Varnok
