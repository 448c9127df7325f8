/*
 * Hosts the workshop's three pages, for orders, blueprints and the manager, behind a row of
 * toggles. Toggles, pages and badges are matched by index, and a toggle's change handler selects
 * the page and sets the title band. OnOpen binds badges, registers events and turns on the
 * requested toggle; OnClose undoes the bindings and leaves the toggles off for the next opening.
 * Events are mostly passed on to the page they concern.
 */
#include "workshop/UIWorkshopForm.h"

#include <cctype>

#include "config/ConfigKeys.h"
#include "config/ProductionData.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/RedPointData.h"
#include "framework/events/AdEvents.h"
#include "framework/events/CurrencyEvents.h"
#include "framework/events/SceneEvents.h"
#include "framework/events/ShopEvents.h"
#include "framework/events/WorkshopEvents.h"
#include "framework/forms/FormArguments.h"
#include "framework/items/ItemComponent.h"
#include "player/DataPlayer.h"
#include "player/PlayerServices.h"
#include "player/WorkshopOrder.h"
#include "screenkit/FormSamples.h"
#include "screenkit/ScreenServices.h"

namespace Varnok {

namespace {

const bool kUIWorkshopFormRegistered = engine::FormClasses::Register<UIWorkshopForm>("UIWorkshopForm");
// The screen fades in over half a second; the tour looks once it is done.
const bool kUIWorkshopFormSample = FormSamples::Register(
    int(EnumUIForm::UIWorkshopForm),
    [](LevelControl*) { return std::any(static_cast<UIFormArgument*>(UIWorkshopParam::Create(0))); }, 1.0f);

constexpr int kStorageSkill = 24;
// Index 0 is orders, 1 blueprints and 2 the manager. The badge names, BadgeNode, the tab titles
// and the page index of the form's argument follow the same order.
constexpr const char* kPages[] = {"pageWorkshopOrder", "pageBlueprint", "pageWorkshopManager"};
constexpr const char* kBadges[] = {"redPoint1", "redPoint2", "redPoint3"};

std::string UpperFirst(std::string text) {
    // The cast matters because toupper is undefined for negative char values. It changes the first
    // byte alone, so a letter of several bytes isn't capitalised as a whole.
    if (!text.empty()) text[0] = char(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

RedPointData* BadgeNode(const DataPlayer& player, int index) {
    switch (index) {
        case 0:
            return player.GetWorkshopPageRedPointData();
        case 1:
            return player.GetBlueprintPageRedPointData();
        default:
            return player.GetWorkshopManagerRedPointData();
    }
}

}  // namespace

std::function<UIWorkshopForm::Section(UIWorkshopForm&)>& UIWorkshopForm::ManagerSection() {
    // Being local to the function, the maker is created on first use, so other code can set it
    // even during static initialisation. While it is unset, OnOpen adds no section to the manager
    // page.
    static std::function<Section(UIWorkshopForm&)> maker;
    return maker;
}

void UIWorkshopForm::OnInit(const std::any& userData) {
    ScreenForm::OnInit(userData);
    orderPage_ = std::make_unique<UIWorkshopOrderPage>(Find(kPages[0]));
    blueprintPage_ = std::make_unique<UIWorkshopBlueprintPage>(Find(kPages[1]));
    managerPage_ = std::make_unique<UIPageWorkShopManager>(Find(kPages[2]));
    orderPage_->SetVisible(true);
    blueprintPage_->SetVisible(true);
    managerPage_->SetVisible(false);
    // These are plain pointers into the three owned pages, in toggle order; replacing a page means
    // rebuilding this list.
    pages_ = {orderPage_.get(), blueprintPage_.get(), managerPage_.get()};

    toggles_.clear();
    if (engine::Node* bar = Find("pageToggles")) {
        toggleGroup_ = bar->Get<engine::ui::ToggleGroup>();
        for (engine::ui::Toggle* toggle : CollectToggles(*bar)) toggles_.emplace_back(toggle);
    }
    // The group has to permit having no toggle on while they are all cleared below.
    SetAllowSwitchOff(true);
    for (std::size_t i = 0; i < toggles_.size(); ++i) {
        engine::ui::Toggle* toggle = toggles_[i].Get();
        // Cleared before the handler is attached, so this neither plays the button sound nor
        // touches a page.
        toggle->SetIsOn(false, false);
        // The index is captured by value, since the handler runs long after the loop has ended.
        toggle->onValueChanged.Add([this, i](bool on) {
            PlayButtonSound();
            OnToggleValueChanged(int(i), on);
        });
    }
    redPoints_.clear();
    for (const char* name : kBadges) {
        engine::Node* badge = Find(name);
        engine::Node* holder = badge ? badge->Parent() : nullptr;
        UIRedPoint* view = nullptr;
        if (holder) {
            // The component goes on the badge's parent and switches the badge as its child object.
            // It can thus keep working while the badge itself is hidden.
            view = &holder->Add<UIRedPoint>();
            view->redPointObj = badge;
        }
        // Added even when null, so that a missing badge doesn't shift the indexes BindBadges
        // relies on.
        redPoints_.emplace_back(view);
    }

    const auto* tabs = PlayerServices::Module<DataTabDesc>();
    const TabDescData* row = tabs ? tabs->GetTabDescData(kBlueprintTab) : nullptr;
    blueprintTab = row ? UpperFirst(ScreenText::Get(row->Row().Tab)) : std::string();
    blueprintDesc = row ? ScreenText::Get(row->Row().Desc) : std::string();
    const std::string titles[] = {ScreenText::Get("pageTitles_1"), blueprintTab, ScreenText::Get("pageTitles_2")};
    // Bounded by both counts: surplus toggles keep their label, and a layout with fewer toggles is
    // accepted.
    for (std::size_t i = 0; i < toggles_.size() && i < 3; ++i)
        if (engine::Node* label = toggles_[i]->GetNode().FindDeep("tab_label"))
            SetText(label->Get<engine::ui::Text>(), titles[i]);

    bgSkeleton_ = AttachSkeleton(Find("bgSkeleton"), kBackgroundSkeleton, "idle");
}

void UIWorkshopForm::SetAllowSwitchOff(bool allow) {
    if (engine::ui::ToggleGroup* group = toggleGroup_.Get()) group->allowSwitchOff = allow;
}

void UIWorkshopForm::OnToggleValueChanged(int index, bool isOn) {
    if (index < 0 || index >= int(pages_.size())) return;
    // Runs for switching off as well as on, so the page being left is deselected. The title band
    // below is changed by the page that is switched on.
    pages_[index]->Select(isOn);
    if (!isOn) return;
    if (index == 1) {
        SetText("pageTitle", blueprintTab);
        SetActive("desc_Img", true);
        SetActive("descObj", true);
        SetText("pageDesc", blueprintDesc);
    } else if (index == 0) {
        SetTextKey("pageTitle", "pageTitle");
        SetActive("desc_Img", true);
        SetActive("descObj", false);
    } else {
        // The manager page covers the band; the title leaves the blueprints' behind.
        SetTextKey("pageTitle", "pageTitle");
        SetActive("desc_Img", false);
    }
}

int UIWorkshopForm::SelectedPage() const {
    for (std::size_t i = 0; i < toggles_.size(); ++i)
        if (toggles_[i] && toggles_[i]->IsOn()) return int(i);
    // No toggle is on, as after OnInit or OnClose.
    return -1;
}

void UIWorkshopForm::OnOpen(const std::any& userData) {
    GuiForm::OnOpen(userData, kFadeIn);
    const UIWorkshopParam* param = Argument<UIWorkshopParam>(userData);
    // An opening without the expected argument starts on the order page.
    const int pageIndex = param ? param->PageIndex : 0;

    if (ManagerSection()) {
        Section section = ManagerSection()(*this);
        Owner().ShowItem(
            int(EnumItem::UIItemToggleControl), section.logicType,
            [this](Item& item) {
                // The callback looks the page up when the item arrives and leaves the item where
                // it is if there is none.
                engine::Node* page = managerPage_ ? managerPage_->Root() : nullptr;
                if (!page) return;
                engine::Node& section = item.GetNode();
                // The section is placed under the page first, then its position and scale are
                // reset and it is stretched, as these values are relative to the parent.
                section.SetParent(*page, false);
                section.SetPosition(engine::Vec3{});
                section.SetScale(1.0f);
                if (auto* rect = section.Get<engine::ui::RectTransform>()) rect->Stretch();
            },
            std::move(section.argument));
    }
    OnClick("btnClose", [this] {
        PlayButtonSound();
        Close(kFadeOut);
    });
    // Paired with the unbinding in OnClose, so the badge data doesn't keep views of a closed form.
    BindBadges(true);

    Listen(this, &UIWorkshopForm::OnOrderEvent);
    Listen(this, &UIWorkshopForm::OnAcceptEvent);
    Listen(this, &UIWorkshopForm::OnBuildingEndEvent);
    Listen(this, &UIWorkshopForm::OnBuildingRefreshEvent);
    Listen(this, &UIWorkshopForm::OnCurrencyEvent);
    Listen(this, &UIWorkshopForm::OnWoodEvent);
    Listen(this, &UIWorkshopForm::OnWatchAdEnd);
    Listen(this, &UIWorkshopForm::OnAdCdEnd);
    Listen(this, &UIWorkshopForm::OnManagerUpdate);
    Listen(this, &UIWorkshopForm::OnCatCoinChange);

    // Turning everything off before turning the wanted toggle on makes that toggle really change,
    // which is what runs the page selection. Once a page is chosen, switching off is forbidden
    // again, so a tap on the current tab can't leave the form without a page.
    SetAllowSwitchOff(true);
    for (const auto& toggle : toggles_)
        if (toggle) toggle->SetIsOn(false);
    // An index outside the toggles selects nothing and SelectedPage stays -1.
    if (pageIndex >= 0 && pageIndex < int(toggles_.size()) && toggles_[pageIndex]) toggles_[pageIndex]->SetIsOn(true);
    SetAllowSwitchOff(false);

    blueprintPage_->SetVisible(pageIndex == 1);
    blueprintPage_->OnOpen();
    orderPage_->OnOpen();
    // Held for as long as the form is open; OnClose releases it, on shutdown too.
    if (DataPlayer* player = WorkshopWidget::Player()) player->HoldPlayPiggyBankDiamondAnim(true);
    PopIn("panel");
}

void UIWorkshopForm::BindBadges(bool bind) {
    DataPlayer* player = WorkshopWidget::Player();
    if (!player) return;
    for (std::size_t i = 0; i < redPoints_.size(); ++i) {
        UIRedPoint* view = redPoints_[i].Get();
        RedPointData* node = BadgeNode(*player, int(i));
        // A missing view or data node skips that badge and leaves the others working.
        if (!view || !node) continue;
        if (bind) {
            view->BindRedPointData(*node);
            // Shows the current state at once instead of waiting for the next change of the data.
            view->RefreshActive();
        } else {
            view->UnBindRedPointData(*node);
        }
    }
}

void UIWorkshopForm::OnClose(bool isShutdown, const std::any& userData) {
    ScreenForm::OnClose(isShutdown, userData);
    BindBadges(false);
    // Needed again here because OnOpen forbade switching the last toggle off.
    SetAllowSwitchOff(true);
    for (const auto& toggle : toggles_)
        if (toggle) toggle->SetIsOn(false);
    blueprintPage_->OnClose();
    orderPage_->OnClose();
    DataPlayer* player = WorkshopWidget::Player();
    if (!player) return;
    player->HoldPlayPiggyBankDiamondAnim(false);
    // On shutdown the cleanup above is enough; no gift event is fired and no camera move is
    // started.
    if (isShutdown) return;
    if (WorkshopOrder* going = player->GetGoingWorkshopOrder()) {
        const auto needs = player->GetWorkshopOrderNowStepNeedCount(*going);
        auto need = [&needs](int material) {
            auto it = needs.find(material);
            // A material that the current step doesn't list counts as a need of zero and so can't
            // be short.
            return it == needs.end() ? 0 : it->second;
        };
        // One event is fired however many of the two materials are short. If the step needs 5 of
        // material 1 and storage holds 3, it fires; with 5 in storage and no need for material 2
        // it doesn't.
        if (player->GetWorkshopStorageMatCount(1) < need(1) || player->GetWorkshopStorageMatCount(2) < need(2))
            PlayerServices::Fire(this, GiftPop_LackMatOnCloseWorkshopFormEventArgs::Create());
    }
    player->InvokeMoveCameraAction();
}

void UIWorkshopForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    ScreenForm::OnUpdate(elapseSeconds, realElapseSeconds);
    // Of the three pages, just the order page is given the frame time.
    orderPage_->Update(elapseSeconds);
}

void UIWorkshopForm::ChangeAlpha(float alpha) {
    ScreenForm::ChangeAlpha(alpha);
    FadeSkeleton(bgSkeleton_, alpha);
}

void UIWorkshopForm::RefreshOrderPage() {
    if (!orderPage_) {
        engine::Log::Error("xx");
        return;
    }
    orderPage_->Refresh();
}

void UIWorkshopForm::OnWatchAdEnd(engine::EventSender, WatchAdEndEventArgs& e) {
    // Ads for other placements and ads that weren't completed successfully leave the order page
    // alone.
    if (e.watchAdSuccessful && e.adId == ConfigKeys::kWorkshopRefreshOrderPlacement.Get(PlayerServices::Config()))
        RefreshOrderPage();
}

void UIWorkshopForm::OnAdCdEnd(engine::EventSender, WorkshopAdCdEndEventArgs& e) {
    if (e.adId == ConfigKeys::kWorkshopRefreshOrderPlacement.Get(PlayerServices::Config())) RefreshOrderPage();
}

void UIWorkshopForm::OnManagerUpdate(engine::EventSender, ManagerUpdateEventArgs& e) {
    // Other skills don't touch the storage display, so a manager update for them is ignored here.
    if (e.skillId == kStorageSkill) orderPage_->RefreshStorage();
}

void UIWorkshopForm::OnCatCoinChange(engine::EventSender, PlayerCatCoinChangeEventArgs&) {
    // Passed on whichever page is selected, so the blueprint page also hears of changes made while
    // another tab is open.
    blueprintPage_->OnCatCoinChange();
}

}  // namespace Varnok
