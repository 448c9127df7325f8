/*
 * Fills a tab page with sections and each section with rows, and scrolls the page to a requested
 * machine or vehicle. UIItemToggleControl picks the sections from its group type, and
 * UIXXXManagerCardItems builds manager cards, machine rows or vehicle rows according to the kind
 * it is given. Cells are placed in arrival callbacks, which also rebuild the layout around them.
 * For scrolling, the page keeps vehicle sections in packages_ and borrows the machine section's
 * row map through SendItemDic. Both are dropped on hiding, because they hold raw node pointers.
 */
#include "screens/UIBuildSections.h"

#include <algorithm>
#include <cctype>

#include "config/ManagerData.h"
#include "config/ProductionData.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "framework/GameEntry.h"
#include "framework/events/ScreenEvents.h"
#include "framework/forms/GuiForm.h"
#include "player/DataPlayer.h"
#include "player/PlayerServices.h"
#include "screenkit/ScreenServices.h"
#include "screenkit/WidgetHelpers.h"
#include "screens/UICarItem.h"
#include "services/SoundExtension.h"

namespace Varnok {

namespace {

// These constants exist for their initializers, which register the two item classes during static
// initialization.
const bool kControl = RegisterItemLogic<UIItemToggleControl>();
const bool kSection = RegisterItemLogic<UIXXXManagerCardItems>();

using WidgetHelpers::SetShown;
using WidgetHelpers::SetText;

/// The row of manager cards of the manager screen, when the game has it.
constexpr const char* kCardRowLogic = "Varnok::UIItemXXXManagerCards";

engine::TweenManager* Tweens() {
    return GuiForm::Services().tweens;
}

/// One-shot delays are tweens of nothing that end with their owner.
void After(float seconds, const engine::Trackable& owner, std::function<void()> action) {
    // Without a tween manager the action runs at once, inside this call, so callers must have
    // everything it uses ready beforehand.
    if (engine::TweenManager* tweens = Tweens()) {
        tweens->DelayedCall(seconds, std::move(action), &owner);
    } else {
        action();
    }
}

int StageId() {
    auto* data = GameEntry::Data();
    // Without player data the stage counts as 0, as does the required stage of an unknown machine
    // in NeedStage. The comparison 0 >= 0 then leaves the section shown.
    return data && data->Has<DataPlayer>() ? data->Get<DataPlayer>().userData().stageId : 0;
}

int NeedStage(int machineId) {
    const auto* machines = PlayerServices::Module<DataMachine>();
    const auto* row = machines ? machines->GetMachineData(machineId) : nullptr;
    return row ? row->Row().NeedStage : 0;
}

float Height(const engine::Node* node) {
    const auto* rect = node ? node->Get<engine::ui::RectTransform>() : nullptr;
    return rect ? rect->Size().y : 0;
}

}  // namespace

// ---- The tab page ----

void UIItemToggleControl::OnInit(const std::any& userData) {
    ItemLogicEx::OnInit(userData);
    const engine::Node& root = GetNode();
    content_ = WidgetHelpers::FindNode(root, "content");
    Title_Tex = WidgetHelpers::Find<engine::ui::Text>(root, "Title_Tex");
    Description_Tex = WidgetHelpers::Find<engine::ui::Text>(root, "Description_Tex");
    ScrollView = WidgetHelpers::Find<engine::ui::ScrollView>(root, "ScrollView");
}

// Capitalizes each word and lowers the rest of it; "cat's PAW 2nd" becomes "Cat's Paw 2nd". An
// apostrophe does not begin a new word, and neither does a digit, so the 's' and the 'n' stay
// small.
std::string UIItemToggleControl::CapitalizeFirstLetter(const std::string& text) {
    std::string out = text;
    bool start = true;
    for (char& c : out) {
        // The ctype functions are undefined for negative values, which a plain char can hold for
        // bytes from 0x80 up.
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80) {  // a character outside ASCII, such as a Chinese one, stays as it is
            start = false;
            continue;
        }
        if (std::isalpha(u)) {
            c = char(start ? std::toupper(u) : std::tolower(u));
            start = false;
        } else {
            start = !std::isalnum(u) && c != '\'';
        }
    }
    return out;
}

// Requests one section cell and files its node when it arrives. `kind` selects what the section
// builds, and `contentId` which cards, machines or vehicle it covers.
void UIItemToggleControl::ShowSection(int contentId, const std::string& kind) {
    UIXXXManagerCardItemsParam section{contentId, kind, {}, param_.levelControl};
    // A machine section hands back its row map, so that MarkShopItem can scroll to a single
    // machine instead of a whole section.
    if (kind == "machine") section.action = [this](std::map<int, engine::Node*>* rows) { SendItemDic(rows); };
    const bool vehicle = kind == "vehicle";
    const bool production = param_.groupType == GroupTypeEnum::production;
    ShowItem<UIXXXManagerCardItems>(
        EnumItem::UIXXXManagerCardItems,
        [this, contentId, vehicle, production](Item& item) {
            engine::Node& node = item.GetNode();
            if (engine::Node* content = content_.Get()) node.SetParent(*content, false);
            node.SetScale(1.0f);
            // Vehicle sections are scroll targets in their own right, keyed by vehicle id; manager
            // sections are not entered.
            if (vehicle) packages_.try_emplace(contentId, &node);
            // Sections 3 and 4 of the production tab are remembered because OnShow later shows or
            // hides them by stage.
            if (production && contentId == 3) cuttingManagerCardItems = &node;
            if (production && contentId == 4) sandingManagerCardItems = &node;
            if (engine::Node* content = content_.Get()) engine::ui::RebuildLayout(*content);
        },
        section);
}

void UIItemToggleControl::OnShow(const std::any& userData) {
    ItemLogicEx::OnShow(userData);
    // The pointer form of any_cast gives null for a wrong type instead of throwing. hasParam_
    // records that outcome, and GotoCarItem ignores events while it is false.
    const auto* param = std::any_cast<UIItemToggleControlParam>(&userData);
    hasParam_ = param != nullptr;
    if (!param) {
        engine::Log::Error("UIItemGoodsParam userData is nil");
        return;
    }
    param_ = *param;
    // This must be cleared before the sections are requested, since a machine section passes its
    // map back while it is being shown.
    machineRows_ = nullptr;
    if (const auto* tabs = PlayerServices::Module<DataTabDesc>()) {
        if (const TabDescData* row = tabs->GetTabDescData(param_.TabDescId)) {
            std::string title = CapitalizeFirstLetter(ScreenText::Get(row->Row().Tab));
            // Tabs 16 to 19 get a suffix. It is appended after the capitalization and so keeps its
            // own letter case.
            if (param_.TabDescId >= 16 && param_.TabDescId <= 19) title += ScreenText::Get("capitalizedTab_Manager");
            SetText(Title_Tex.Get(), title);
            SetText(Description_Tex.Get(), ScreenText::Get(row->Row().Desc));
        }
    }
    GetNode().SetScale(1.0f);
    using G = GroupTypeEnum;
    auto managers = [this](std::initializer_list<int> ids) {
        for (int id : ids) ShowSection(id, "manager");
    };
    switch (param_.groupType) {
        case G::production:
            managers({1, 2, 3, 4, 5, 6});
            break;
        case G::sales:
            managers({7});
            break;
        case G::super:
            managers({8});
            break;
        case G::workshop:
            managers({9, 10, 11});
            break;
        case G::production_activity:
            managers({14, 15, 16, 17, 18, 19});
            break;
        case G::sales_activity:
            managers({20});
            break;
        case G::real_Estate:
            managers({12});
            break;
        case G::facilities:
            managers({13});
            break;
        case G::machinery:
            ShowSection(0, "machine");
            break;
        case G::vehicle:
            // The manager section is requested ahead of the vehicle sections. Its number 5 does
            // not get into packages_, whose keys are vehicle ids.
            ShowSection(5, "manager");
            for (int id : kVehicleSections) ShowSection(id, "vehicle");
            break;
        case G::machinery_activity:
            ShowSection(1001, "machine");
            break;
        default:
            break;
    }
    // The wait gives the section cells time to arrive and set the two references. Machine 301
    // governs section 3 and machine 401 governs section 4: each is shown once the player's stage
    // reaches that machine's NeedStage.
    if (param_.eventId == 0 && param_.groupType == G::production) {
        After(0.1f, *this, [this] {
            const int stage = StageId();
            SetShown(cuttingManagerCardItems.Get(), stage >= NeedStage(301));
            SetShown(sandingManagerCardItems.Get(), stage >= NeedStage(401));
        });
    }
    if (engine::Node* content = content_.Get()) engine::ui::RebuildLayout(*content);
    Records().Subscribe(this, &UIItemToggleControl::GotoCarItem);
    RefreshText();
}

void UIItemToggleControl::OnHide(bool isShutdown, const std::any& userData) {
    ItemLogicEx::OnHide(isShutdown, userData);
    // Sections of a later showing are new cells: none of this showing's may be scrolled to.
    packages_.clear();
    // The map belongs to the machine section, which empties it on its own hiding. With the pointer
    // null, MarkShopItem falls back to packages_.
    machineRows_ = nullptr;
    cuttingManagerCardItems = nullptr;
    sandingManagerCardItems = nullptr;
}

void UIItemToggleControl::RefreshText() {
    WidgetHelpers::ApplyFonts(GetNode());
}

// Ties an id range to the tab that lists it, so that an event meant for another tab does not
// scroll this one. Id 1003 matches on the vehicle tab but not on the machinery tab; 1000 and 10000
// match nowhere.
bool UIItemToggleControl::ScrollsTo(int itemId, GroupTypeEnum group) {
    return (itemId >= 10001 && group == GroupTypeEnum::machinery_activity) ||
           (itemId >= 1001 && itemId <= 9999 && group == GroupTypeEnum::vehicle) ||
           (itemId >= 101 && itemId <= 999 && group == GroupTypeEnum::machinery);
}

void UIItemToggleControl::GotoCarItem(engine::EventSender, GotoCarItemEventArgs& e) {
    if (!hasParam_) return;
    // A vehicle tab opened with a carItemId scrolls to that item on the event, whatever id the
    // event itself carries. The value -1 means that none was given.
    if (param_.carItemId != -1 && param_.groupType == GroupTypeEnum::vehicle) {
        const int target = param_.carItemId;
        After(0.5f, *this, [this, target] { MarkShopItem(target); });
    }
    if (ScrollsTo(e.itemId, param_.groupType)) {
        // The id is copied because the event is passed by reference and the delayed action runs
        // after this handler has returned.
        const int target = e.itemId;
        After(0.5f, *this, [this, target] { MarkShopItem(target); });
    }
}

void UIItemToggleControl::MarkShopItem(int id) {
    // Machine rows take precedence once a machine section has reported them, even if its map is
    // empty; otherwise the vehicle sections are searched.
    const std::map<int, engine::Node*>& targets = machineRows_ ? *machineRows_ : packages_;
    auto it = targets.find(id);
    if (it == targets.end() || !it->second) {
        engine::Log::Error("{}{}", kMissingTarget, id);
        return;
    }
    engine::ui::ScrollView* scroll = ScrollView.Get();
    engine::TweenManager* tweens = Tweens();
    if (!scroll) return;
    // The end position is worked out once, before the animation, so layout changes during the half
    // second do not move the goal.
    const float value = MarkScrollbarValue(*it->second);
    if (!tweens) {
        scroll->SetNormalizedPosition({0, value});
        return;
    }
    // The tween's functions hold a Ref and test it on each use, as the scroll view may go away
    // while the tween is running.
    engine::Ref<engine::ui::ScrollView> view = scroll;
    tweens
        ->To<float>([view] { return view ? view->NormalizedPosition().y : 0.0f; },
                    [view](float v) {
                        if (view) view->SetNormalizedPosition({0, v});
                    },
                    value, 0.5f, scroll)
        .SetEase(engine::Ease::Linear);
}

// Gives the vertical scroll position that brings `depth` to the middle of the viewport, where 1 is
// the top and 0 the bottom. With content 2000, viewport 800 and depth 1000, half is 400 and the
// scrollable length 1200, so the result is 1 - 600 / 1200 = 0.5. Depth 300 cannot be centred and
// gives 1; depth 1700 lies beyond 1600 and gives 0.
float UIItemToggleControl::ScrollbarValue(float contentHeight, float viewportHeight, float depth) {
    const float H = contentHeight, V = viewportHeight;
    // Content that fits has nothing to scroll. Returning here also keeps the divisor H - V above
    // zero.
    if (H <= V) return 0;
    const float half = V * 0.5f;
    if (half > depth) return 1;
    if (half + (H - V) < depth) return 0;
    return 1 - (depth - half) / (H - V);
}

float UIItemToggleControl::MarkScrollbarValue(const engine::Node& target) const {
    engine::Node* content = content_.Get();
    if (!content) return 0;
    // Rows may have arrived since the last layout pass, so the rectangles are brought up to date
    // before they are measured.
    engine::ui::RebuildLayout(*content);
    // The target's depth below the content's top edge, in the content's own units.
    const auto* contentRect = content->Get<engine::ui::RectTransform>();
    const auto* targetRect = target.Get<engine::ui::RectTransform>();
    float depth = 0;
    if (contentRect && targetRect) depth = contentRect->CanvasRect().Top() - targetRect->CanvasRect().Top();
    const engine::Node* viewport = ScrollView.Get() ? &ScrollView.Get()->GetNode() : nullptr;
    // A missing rectangle counts as height 0; with no content height the result is 0.
    return ScrollbarValue(Height(content), Height(viewport), depth);
}

void UIItemToggleControl::SendItemDic(std::map<int, engine::Node*>* items) {
    // The pointer is kept rather than a copy, so rows that arrive later are found too.
    machineRows_ = items;
}

// ---- The section ----

void UIXXXManagerCardItems::OnInit(const std::any& userData) {
    ItemLogicEx::OnInit(userData);
    const engine::Node& root = GetNode();
    tip_Btn = WidgetHelpers::Find<engine::ui::Button>(root, "tip_Btn");
    storageTip_Img = WidgetHelpers::FindNode(root, "storageTip_Img");
    storageTip_Img_text = WidgetHelpers::Find<engine::ui::Text>(root, "storageTip_Img_text");
    bg_Img = WidgetHelpers::FindNode(root, "bg_Img");
    title_Img = WidgetHelpers::FindNode(root, "title_Img");
    title_Tex = WidgetHelpers::Find<engine::ui::Text>(root, "title_Tex");
    // The tip's original parent is remembered because OnStorageBtnClick moves the tip into a row,
    // and OnHide has to bring it back.
    if (engine::Node* tip = storageTip_Img.Get()) storageTipHome_ = tip->Parent();
    // A section stacks its title and rows and grows with them; code sets its spacing.
    engine::Node& node = GetNode();
    // The layout and the fitter are added just where the piece lacks them, so settings that came
    // with the piece are kept.
    if (!node.Get<engine::ui::VerticalLayout>()) {
        auto& layout = node.Add<engine::ui::VerticalLayout>();
        layout.controlWidth = layout.controlHeight = true;
        layout.expandWidth = true;
    }
    if (!node.Get<engine::ui::ContentSizeFitter>())
        node.Add<engine::ui::ContentSizeFitter>().vertical = engine::ui::ContentSizeFitter::Fit::Preferred;
}

void UIXXXManagerCardItems::RefreshText() {
    SetText(storageTip_Img_text.Get(), ScreenText::Get("storageTip_Img_text"));
    WidgetHelpers::ApplyFonts(GetNode());
}

void UIXXXManagerCardItems::OnShow(const std::any& userData) {
    ItemLogicEx::OnShow(userData);
    const auto* param = std::any_cast<UIXXXManagerCardItemsParam>(&userData);
    hasParam_ = param != nullptr;
    if (!param) {
        engine::Log::Error("UIItemGoodsParam userData is nil");
        return;
    }
    param_ = *param;
    RefreshText();
    id = param_.contentId;
    content = param_.content;
    SetShown(storageTip_Img.Get(), false);
    // The kind was chosen by the tab page. With any other string no rows are built and the section
    // keeps its previous title and spacing.
    if (content == "manager") {
        Manager();
    } else if (content == "machine") {
        Machine();
    } else if (content == "vehicle") {
        Vehicle();
    }
    Records().Subscribe(this, &UIXXXManagerCardItems::OnStorageTipShow);
}

void UIXXXManagerCardItems::OnHide(bool isShutdown, const std::any& userData) {
    // The storage tip goes home before the empty row that holds it is hidden with the others.
    if (engine::Node* tip = storageTip_Img.Get()) {
        tip->SetActive(false);
        if (engine::Node* home = storageTipHome_.Get(); home && tip->Parent() != home) tip->SetParent(*home, false);
    }
    if (engine::Node* row = storageTips.Get()) {
        // Manager switched these two off on the row that holds the tip. They are switched on again
        // before the reference to the row is dropped, so the row does not keep that special state.
        if (auto* layout = row->Get<engine::ui::HorizontalLayout>()) layout->SetEnabled(true);
        if (auto* fitter = row->Get<engine::ui::ContentSizeFitter>()) fitter->SetEnabled(true);
    }
    storageTips = nullptr;
    // If the handler stayed, showing the section again would add a second one, and a click would
    // open the tip and close it at once.
    if (engine::ui::Button* tip = tip_Btn.Get()) tip->onClick.Remove(tipClick_);
    tipClick_ = 0;
    ItemLogicEx::OnHide(isShutdown, userData);
    managerCardIds.clear();
    rows_.clear();
}

// With `setTop` false the top padding stays as it was and `top` is ignored, as in Vehicle. The
// horizontal spacing is kept in either case.
void UIXXXManagerCardItems::SetSpacing(float top, float bottom, float spacing, bool setTop) {
    if (auto* layout = GetNode().Get<engine::ui::VerticalLayout>()) {
        if (setTop) layout->padding.top = top;
        layout->padding.bottom = bottom;
        layout->spacing = {layout->spacing.x, spacing};
    }
}

// Builds the title and the card rows of one manager group, three cards to a row, plus an empty
// last row for the storage tip in group 6.
void UIXXXManagerCardItems::Manager() {
    SetShown(title_Img.Get(), true);
    SetSpacing(0, 0, -0.5f, true);
    SetShown(bg_Img.Get(), true);
    SetText(title_Tex.Get(), ScreenText::Get(fmt::format("title_TeUIXXXManagerCardItems{0}_x", id)));
    // The row's logic class is named in the request only if it is registered; otherwise the row is
    // requested without one and still gets its place in the layout.
    const bool cardRows = ItemClasses::Has(kCardRowLogic);
    auto showRow = [this, cardRows](std::any argument, const std::function<void(Item&)>& arrived) {
        // `arrived` is captured by value because the cell may arrive after showRow has returned
        // and its arguments are gone.
        auto place = [this, arrived](Item& item) {
            item.GetNode().SetParent(GetNode(), false);
            item.GetNode().SetScale(1.0f);
            if (arrived) arrived(item);
            engine::ui::RebuildLayout(GetNode());
        };
        if (cardRows) {
            Records().ShowItem(int(EnumItem::UIItemXXXManagerCards), kCardRowLogic, place, std::move(argument));
        } else {
            Records().ShowItem(int(EnumItem::UIItemXXXManagerCards), place, std::move(argument));
        }
    };
    if (const auto* cards = PlayerServices::Module<DataManagerCard>()) {
        for (const ManagerCardData* card : cards->GetAllManagerCardData()) {
            if (card->Row().GroupType != id) continue;
            // The test looks at the count before this card is added: with two already held, the
            // third completes the row. Seven cards give rows of 3, 3 and 1, the last one sent
            // after the loop.
            const bool full = managerCardIds.size() >= 2;
            managerCardIds.push_back(card->Id());
            if (full) {
                // std::any takes its own copy of the vector, so clearing the list afterwards does
                // not empty the row's cards.
                showRow(std::any(managerCardIds), {});
                managerCardIds.clear();
            }
        }
    }
    if (!managerCardIds.empty()) {
        showRow(std::any(managerCardIds), {});
        managerCardIds.clear();
    }
    if (id == 6) {
        SetShown(tip_Btn.Get(), true);
        // This row carries no cards. Its layout and fitter are turned off so that they do not
        // rearrange or resize around the tip when it is put inside.
        showRow(std::any(), [this](Item& item) {
            engine::Node& row = item.GetNode();
            if (auto* layout = row.Get<engine::ui::HorizontalLayout>()) layout->SetEnabled(false);
            if (auto* fitter = row.Get<engine::ui::ContentSizeFitter>()) fitter->SetEnabled(false);
            storageTips = &row;
        });
        if (engine::ui::Button* tip = tip_Btn.Get()) tipClick_ = tip->onClick.Add([this] { OnStorageBtnClick(); });
    } else {
        SetShown(tip_Btn.Get(), false);
    }
    engine::ui::RebuildLayout(GetNode());
}

// Toggles the tip. If the row for it has not arrived, the tip is shown under its current parent.
void UIXXXManagerCardItems::OnStorageBtnClick() {
    WidgetHelpers::PlaySound(int(EnumSound::ui_popup));
    engine::Node* tip = storageTip_Img.Get();
    if (!tip) return;
    if (tip->ActiveSelf()) {
        tip->SetActive(false);
        return;
    }
    if (engine::Node* row = storageTips.Get()) tip->SetParent(*row, true);
    tip->SetActive(true);
}

// Despite its name, this handler hides the tip when the event comes in.
void UIXXXManagerCardItems::OnStorageTipShow(engine::EventSender, OnStorageTipShowEventArgs&) {
    SetShown(storageTip_Img.Get(), false);
}

void UIXXXManagerCardItems::Machine() {
    SetShown(bg_Img.Get(), false);
    SetShown(title_Img.Get(), false);  // a machine section has no title
    SetShown(tip_Btn.Get(), false);
    SetSpacing(20, 20, 20, true);
    // Pointers from an earlier build must go first, because try_emplace keeps an existing entry
    // and would leave the old node in place.
    rows_.clear();
    DataPlayer* player = nullptr;
    if (auto* data = GameEntry::Data(); data && data->Has<DataPlayer>()) player = &data->Get<DataPlayer>();
    const auto* machines = PlayerServices::Module<DataMachine>();
    if (player && machines && player->StageData()) {
        for (int machineId : BuildRules::ListedMachines(*machines, id, player->userData(), *player->StageData())) {
            const MachineData* row = machines->GetMachineData(machineId);
            UICarItemParam item{
                machineId,
                row && row->Row().EventId != 0 ? GroupTypeEnum::machinery_activity : GroupTypeEnum::machinery, "",
                param_.levelControl};
            ShowItem<UICarItem>(
                EnumItem::UICarItem,
                [this, machineId](Item& shown) {
                    shown.GetNode().SetParent(GetNode(), false);
                    shown.GetNode().SetScale(1.0f);
                    rows_.try_emplace(machineId, &shown.GetNode());
                    engine::ui::RebuildLayout(GetNode());
                },
                item);
        }
    }
    // The map is handed over even when it is still empty or no player data exists. It is a member,
    // so rows that arrive later appear in the same map.
    if (param_.action) param_.action(&rows_);
}

void UIXXXManagerCardItems::Vehicle() {
    SetShown(title_Img.Get(), true);
    SetSpacing(0, 20, 20, false);
    SetShown(bg_Img.Get(), true);
    SetShown(tip_Btn.Get(), false);
    const auto* vehicles = PlayerServices::Module<DataVehicle>();
    const VehicleData* vehicle = vehicles ? vehicles->GetVehicleData(id) : nullptr;
    SetText(title_Tex.Get(), vehicle ? ScreenText::Get(vehicle->Row().Name) : std::string());
    // The vehicle id decides which rows appear and in what order: 1001 gets a manager row and then
    // an add row, while 1002 gets a single upgrade row. An id outside the table shows its title
    // without rows.
    std::vector<std::string> types;
    switch (id) {
        case 1001:
            types = {"manager", "add"};
            break;
        case 1002:
        case 1003:
            types = {"upgrade"};
            break;
        case 1004:
        case 1005:
            types = {"upgrade", "add"};
            break;
        case 1006:
            types = {"manager"};
            break;
        default:
            break;
    }
    for (const std::string& type : types) {
        ShowItem<UICarItem>(
            EnumItem::UICarItem,
            [this](Item& shown) {
                shown.GetNode().SetParent(GetNode(), false);
                shown.GetNode().SetScale(1.0f);
                engine::ui::RebuildLayout(GetNode());
            },
            UICarItemParam{id, GroupTypeEnum::vehicle, type, param_.levelControl});
    }
    if (engine::Node* title = title_Img.Get()) engine::ui::RebuildLayout(*title);
}

}  // namespace Varnok
