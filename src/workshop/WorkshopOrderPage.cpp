/*
 * Drives the workshop's order page: it picks the order to show, sets the widgets for that order's
 * state and passes button presses to DataPlayer, which owns the orders. Refresh is the central
 * path: it takes the going order or else the selected board order, fills the summary and lets
 * ShowView switch the widgets. Choosing a publisher takes a shorter path through the toggle's
 * change event and fills just the summary. Update gathers frame time and once a second renews
 * countdowns and progress, calling Refresh when a deadline has passed. Init must run before the
 * cells are used, so OnOpen and Refresh both call it.
 */
#include "workshop/WorkshopOrderPage.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "config/ConfigKeys.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "framework/GameEntry.h"
#include "framework/IntStringUtility.h"
#include "framework/RedPointData.h"
#include "framework/TimeUtility.h"
#include "framework/forms/FormArguments.h"
#include "framework/forms/UIExtension.h"
#include "player/DataPlayer.h"
#include "player/DataWorkshop.h"
#include "player/PlayerServices.h"
#include "player/PlayerTime.h"
#include "player/WorkshopOrder.h"
#include "screenkit/ScreenForm.h"
#include "screenkit/ScreenServices.h"
#include "screenkit/WidgetHelpers.h"
#include "services/ItemResourceData.h"

namespace Varnok {

namespace {

// Material ids run from 0 to 2 and serve both as keys of the count maps and as indexes of the
// cells.
constexpr int kMaterials = 3;

// The std::any holds a UIFormArgument* whatever derived argument was passed, so an any_cast on the
// other side must name that base pointer type. Without a form manager nothing opens.
void OpenForm(EnumUIForm form, UIFormArgument* argument) {
    if (engine::FormManager* ui = GameEntry::UI()) UIExtension::OpenUIForm(*ui, form, std::any(argument));
}

// Time that has run out is shown as zero: -5 seconds is raised to 0 before the split.
std::string AcceptLimitText(std::int64_t secondsLeft) {
    const MinutesSeconds left = SplitMinutes(std::max<std::int64_t>(secondsLeft, 0));
    return WidgetHelpers::Format("acceptLimit", left.minutes, left.seconds);
}

// A material missing from the map counts as 0, so callers need no check of their own.
int CountOf(const engine::OrderedMap<int, int>& counts, int material) {
    auto it = counts.find(material);
    return it == counts.end() ? 0 : it->second;
}

int StageId() {
    DataPlayer* player = WorkshopWidget::Player();
    return player ? player->userData().stageId : 0;
}

}  // namespace

// ---- Order summary ----

std::string UIWorkshopOrderItem::BuildingTimeText(int seconds) {
    // Each part is written only when it is not 0. For 3723 seconds: 3723 / 3600 = 1 hour, the
    // remaining 123 / 60 = 2 minutes and 3723 % 60 = 3 seconds, giving "1h 2m 3s". A time of 0
    // gives an empty text.
    const bool chinese = ScreenText::Current() == engine::Language::ChineseSimplified;
    const int hours = seconds / 3600, minutes = seconds % 3600 / 60, rest = seconds % 60;
    std::string text;
    if (hours != 0) text += fmt::format("{0}{1} ", hours, chinese ? "时" : "h");
    if (minutes != 0) text += fmt::format("{0}{1} ", minutes, chinese ? "分" : "m");
    if (rest != 0) text += fmt::format("{}{}", rest, chinese ? "秒" : "s");
    return text;
}

std::string UIWorkshopOrderItem::RewardCountText(EnumItemType type, int id, const engine::BigInt& count) {
    // Id 1 takes the big number format whatever its type. Other counts go through a 64-bit
    // integer, and one for which ToInt64 yields no value is written as 0.
    if (type == EnumItemType::Currency || id == 1) return IntStringUtility::BigIntegerToString(count);
    return IntStringUtility::IntToString2(count.ToInt64().value_or(0));
}

void UIWorkshopOrderItem::Init() {
    if (isInited) return;
    isInited = true;
    // Cells are gathered in child order, and SetData addresses them by index, so the first three
    // children under "materials" must stand for materials 0, 1 and 2.
    if (engine::Node* cells = Child("materials"))
        for (const auto& cell : cells->Children()) materials_.emplace_back(cell.get());
    if (engine::Node* cells = Child("rewards"))
        for (const auto& cell : cells->Children()) rewards_.emplace_back(cell.get());
    for (const UIWorkshopRewardCell& cell : rewards_) cell.SetVipSignVisible(false);
}

void UIWorkshopOrderItem::SetData(WorkshopOrder& order) {
    Init();
    // Kept before the early return below, so UpdateSecond already follows the new order even when
    // the player or the workshop data is lacking.
    order_ = &order;
    DataPlayer* player = Player();
    const DataWorkshop* workshop = Workshop();
    if (!player || !workshop) return;
    SetTextKey("key", "blueprintItem_unlockObj_Text");
    SetTextKey("textRequiredMat", "blueprintItem_unlockObj_RequiredMaterials");
    SetTextKey("textRewards", "blueprintItem_unlockObj_Rewards");
    SetTextKey("buildInfo", "workshop_remain_servetime");
    SetTextKey("textAccept", "UIOrderNormalBoardItem_btnAccept_Text");
    SetTextKey("textComplete", "buildingStep_completed_Text");
    SetTextKey("completeDiamond", "buildingStep_completed_Text");
    SetTextKey("textStop", "UIOrderGoingItem_btnStop_Text");
    SetTextKey("textServe", "workshop_serve");

    const WorkshopOrderData& blueprint = workshop->GetWorkshopOrderData(order.configWorkshopOrderId);
    SetSprite("blueprintIcon", "Workshop", blueprint.Icon());
    SetTextKey("buildingName", blueprint.Name());
    // One text holds several declarations separated by '|'. The loop adds the piece after the last
    // '|' too, so there is at least one line and the modulo below never divides by zero.
    const std::string all = ScreenText::Get("UIWorkshopOrderItem_declaration");
    std::vector<std::string> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = all.find('|', start);
        lines.push_back(all.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // The publisher's id picks the line and wraps around: with three lines, id 4 gives 4 % 3 = 1,
    // the second line. The absolute value keeps a negative id from producing a negative index.
    SetText("declaration", lines[std::size_t(std::abs(order.publisherId)) % lines.size()]);
    SetSprite("publisherIcon", "Manager", fmt::format("ui_dingdan_zhugu_{0}", order.publisherId));

    // A board order shows what it would take and pay now; an accepted one what was fixed.
    int seconds = 0;
    std::vector<RewardEntry> rewards;
    int need[kMaterials] = {}, have[kMaterials] = {};
    if (order.workshopOrderState == WorkshopOrderState::NoticeBoard) {
        seconds = workshop->GetRealCookingTotalTime(order.configWorkshopOrderId);
        rewards = workshop->GetRealOrderReward(order);
        for (int m = 0; m < kMaterials; ++m) {
            // On the board no step has used anything yet, so what the player has is simply the
            // stock.
            need[m] = workshop->GetRealNeedMaterialTotalCount(order.configWorkshopOrderId, m);
            have[m] = player->GetWorkshopStorageMatCount(m);
        }
    } else {
        seconds = order.totalBuildTime;
        rewards = order.rewards;
        for (int m = 0; m < kMaterials; ++m) {
            // After acceptance the total comes from the order itself, not from the current
            // configuration, so later changes to the real need do not alter it.
            need[m] = CountOf(order.dicMatId2TotalMatCount, m);
            int used = 0;
            // Steps count from 1 up to and including completedStep. What those steps took has left
            // the stock, so it is added back to show progress against the whole order: a need of
            // 10 with two finished steps of 3 each and 2 in stock gives 3 + 3 + 2 = 8.
            for (int step = 1; step <= order.completedStep; ++step)
                if (auto counts = order.dicStep2dicMatId2MatCount.find(step);
                    counts != order.dicStep2dicMatId2MatCount.end())
                    used += CountOf(counts->second, m);
            have[m] = used + player->GetWorkshopStorageMatCount(m);
        }
    }
    SetText("buildingTime", BuildingTimeText(seconds));
    for (int m = 0; m < kMaterials && m < int(materials_.size()); ++m) {
        materials_[m].SetData(m);
        // Capped at the need, so 12 in hand for a need of 10 reads as 10 of 10.
        materials_[m].SetInfo(std::min(have[m], need[m]), need[m]);
    }
    // The loop runs over the cells, not the rewards: spare cells are hidden, and rewards beyond
    // the last cell are not shown.
    for (std::size_t k = 0; k < rewards_.size(); ++k) {
        if (k >= rewards.size()) {
            rewards_[k].Hide();
            continue;
        }
        const auto& [type, id, count] = rewards[k];
        const ItemResourceData reward = WorkshopRewardDescriptor(type, id, count);
        rewards_[k].SetData({reward.Atlas, reward.Icon}, RewardCountText(type, id, count));
        rewards_[k].SetVipSignVisible(order.isVip);
    }

    Show("vipSign", order.isVip);
    if (order.isVip) {
        const engine::Language language = ScreenText::Current();
        // Only these two languages have an express image of their own; with another language both
        // images stay as they are.
        if (language == engine::Language::ChineseSimplified || language == engine::Language::English) {
            const bool chinese = language == engine::Language::ChineseSimplified;
            Show("cnExpressImg", chinese);
            Show("enExpressImg", !chinese);
        }
    }
    Show("timeLimitPill", order.isVip);
    // Only the countdown's text: the once-a-second update refreshes the page when the time is up, and that
    // refresh writes the summary again, so doing it from here would go on for as long as the order stands.
    if (order.isVip) SetText("timeLimit", AcceptLimitText(SecondsUntil(order.completedDeadline)));
}

void UIWorkshopOrderItem::UpdateSecond() {
    // The order is held by Ref and may be gone by now. Orders without the VIP mark have no
    // countdown to renew.
    WorkshopOrder* order = order_.Get();
    if (!order || !order->isVip) return;
    const std::int64_t left = SecondsUntil(order->completedDeadline);
    SetText("timeLimit", AcceptLimitText(left));
    // Refresh fills this item again through SetData, which never calls Refresh itself, so the two
    // do not call each other in a circle.
    if (left <= 0 && parent_) parent_->Refresh();
}

// ---- Publisher selector ----

void UIWorkshopOrderPublisherCell::SetData(int publisherId, bool isVip) const {
    // The id is held within 1 to 7 before it becomes part of the sprite name, so 0 shows portrait
    // 1 and 9 shows portrait 7.
    const int shown = std::clamp(publisherId, 1, 7);
    SetSprite("portrait", "Manager", fmt::format("ui_dingdan_zhugu_{0}", shown));
    Show("vip", isVip);
}

void UIWorkshopOrderPublishers::Init(std::function<void()> left, std::function<void()> right,
                                     const std::function<void(int, bool)>& changed) {
    if (engine::Node* root = Child("toggleRoot")) {
        group_ = root->Get<engine::ui::ToggleGroup>();
        // Having no toggle on must be allowed at first, because the loop below switches them all
        // off. SetToggleIsOn withdraws this once a choice is made.
        if (group_) group_->allowSwitchOff = true;
        for (engine::ui::Toggle* toggle : CollectToggles(*root)) {
            // The index is the toggle's place in the collected order. The page uses the same
            // number as the index into the notice board, so the order of the toggles in the layout
            // matters.
            const int index = int(toggles_.size());
            // Switched off before the listener is added, so this setup does not reach the page as
            // a choice.
            toggle->SetIsOn(false, false);
            toggle->onValueChanged.Add([changed, index](bool on) {
                ScreenForm::PlayButtonSound();
                changed(index, on);
            });
            toggles_.emplace_back(toggle);
            cells_.emplace_back(&toggle->GetNode());
        }
    }
    Bind("btnLeft", std::move(left));
    Bind("btnRight", std::move(right));
}

void UIWorkshopOrderPublishers::RefreshPublishers(const std::vector<std::unique_ptr<WorkshopOrder>>& board) const {
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        // With fewer orders than cells, the remaining cells keep what they showed before.
        if (i >= board.size()) continue;
        cells_[i].SetData(board[i]->publisherId, board[i]->isVip);
    }
}

void UIWorkshopOrderPublishers::SetToggleIsOn(int index) const {
    // An index outside the toggles switches none on, yet the group still stops allowing an empty
    // choice. Switching one on can lead through its listener into the page's OnPublisherToggle.
    if (index >= 0 && index < int(toggles_.size()))
        if (engine::ui::Toggle* toggle = toggles_[index].Get()) toggle->SetIsOn(true);
    if (engine::ui::ToggleGroup* group = group_.Get()) group->allowSwitchOff = false;
}

void UIWorkshopOrderPublishers::RefreshEndMarkers(int selectIndex) const {
    // For the positions 0 to 2 that the arrows can reach, 0 shows the left marker, 1 shows neither
    // and 2 shows the right one.
    Show("btnLeftActiveObj", selectIndex <= 0);
    Show("btnRightActiveObj", selectIndex > 1);
}

// ---- Order page ----

void UIWorkshopOrderPage::Init() {
    if (isInited) return;
    isInited = true;
    orderItem_ = UIWorkshopOrderItem(Child("workshopOrderItem"));
    // This must follow the assignment above, which replaces the whole item and would reset its
    // parent to null. Without a parent, the item could not refresh the page when its time is up.
    orderItem_.SetParent(this);
    publishers_ = UIWorkshopOrderPublishers(Child("workshopOrderPublishers"));
    // The callbacks capture this page's address, so the page must not be moved or copied to
    // another place once it is initialized.
    publishers_.Init([this] { OnLeft(); }, [this] { OnRight(); },
                     [this](int index, bool on) { OnPublisherToggle(index, on); });
    for (auto [name, cells] :
         {std::pair{"workshopStorage", &stockCells_}, std::pair{"buildStepMaterials", &stepCells_}})
        if (engine::Node* root = Child(name))
            for (const auto& cell : root->Children()) cells->emplace_back(cell.get());
    // The full width is taken once, before RefreshSlider first changes it. Reading it again later
    // would take an already scaled width as the full one.
    if (auto* fill = Child<engine::ui::RectTransform>("FillBg")) fillBgWidth_ = fill->SizeDelta().x;

    using Handler = void (UIWorkshopOrderPage::*)();
    const std::pair<const char*, Handler> buttons[] = {{"btnAccept", &UIWorkshopOrderPage::OnAccept},
                                                       {"btnBuild", &UIWorkshopOrderPage::OnBuild},
                                                       {"btnStop", &UIWorkshopOrderPage::OnStop},
                                                       {"btnIncreaseStorage", &UIWorkshopOrderPage::OnIncreaseStorage},
                                                       {"btnSkipByAd", &UIWorkshopOrderPage::OnSkipByAd},
                                                       {"btnSkipByDiamond", &UIWorkshopOrderPage::OnSkipByDiamond},
                                                       {"btnComplete", &UIWorkshopOrderPage::OnComplete},
                                                       {"btnRefreshOrders", &UIWorkshopOrderPage::OnRefreshOrders}};
    // A button missing from the layout is logged and the others are still bound. The handler is
    // captured by an initializer because a structured binding cannot be captured by its plain name
    // before C++20.
    for (auto [name, handler] : buttons)
        if (!Bind(name, [this, handler = handler] {
                ScreenForm::PlayButtonSound();
                (this->*handler)();
            }))
            engine::Log::Error("workshop order page lacks {}", name);

    // The skip time comes from the configuration and is written just once here, as it does not
    // depend on the order shown.
    const int skip = ConfigKeys::kWorkshopOrderSkipTime.Get(PlayerServices::Config());
    const MinutesSeconds parts = SplitMinutes(skip);
    SetText("textSkipTime", WidgetHelpers::Format("textSkipTime", parts.minutes, parts.seconds));
    selectIndex = 0;
}

void UIWorkshopOrderPage::OnOpen() {
    Init();
    SetTextKey("title1", "workshop_page_title1");
    SetTextKey("title2", "workshop_page_title2");
    SetTextKey("textStorage", "workshop_increase_capacity");
    SetTextKey("refreshOrders", "workshop_refresh_order");
    DataPlayer* player = Player();
    engine::Node* button = Child("btnIncreaseStorage");
    RedPointData* node = player ? player->GetWorkshopStorageRedPointData() : nullptr;
    if (button && node) {
        // The badge component is added on the first open and found again on later ones, so
        // reopening the page does not stack up badges.
        UIRedPoint* badge = button->Get<UIRedPoint>();
        if (!badge) {
            badge = &button->Add<UIRedPoint>();
            badge->redPointObj = button->FindDeep("storageRedPoint");
        }
        badge->BindRedPointData(*node);
        badge->RefreshActive();
        // Remembered so that OnClose unbinds the same badge that was bound here.
        storageBadge_ = badge;
    }
}

void UIWorkshopOrderPage::OnClose() {
    UIRedPoint* badge = storageBadge_.Get();
    DataPlayer* player = Player();
    // Unbinding needs both the badge and the red point data; the Ref yields null if the badge is
    // already gone. Clearing it afterwards makes a second close without an open do nothing.
    if (badge && player && player->GetWorkshopStorageRedPointData())
        badge->UnBindRedPointData(*player->GetWorkshopStorageRedPointData());
    storageBadge_ = nullptr;
}

void UIWorkshopOrderPage::Select(bool isSelect) {
    SetVisible(isSelect);
    // A hidden page gets no updates, so its content is brought up to date at the moment it is
    // shown.
    if (isSelect) Refresh();
}

void UIWorkshopOrderPage::RefreshStorage() const {
    DataPlayer* player = Player();
    if (!player) return;
    // Each material is shown against the same full capacity; the stocks are not added together.
    const int capacity = player->GetWorkshopStorageCapacity();
    for (int m = 0; m < kMaterials && m < int(stockCells_.size()); ++m) {
        stockCells_[m].SetData();
        stockCells_[m].SetSprite(WorkshopMaterialSprite(m));
        stockCells_[m].SetInfo(player->GetWorkshopStorageMatCount(m), capacity);
    }
}

void UIWorkshopOrderPage::Refresh() {
    Init();
    RefreshStorage();
    DataPlayer* player = Player();
    if (!player) return;
    // A going order takes precedence; the board is asked for only when there is none.
    WorkshopOrder* shown = player->GetGoingWorkshopOrder();
    if (!shown) {
        // This points at the player's own list and is no copy, so changes to the board show
        // through it. The single orders in it can be replaced, which is why the shown one is kept
        // separately by Ref.
        noticeBoardWorkshopOrders = &player->GetNoticeBoardWorkshopOrders();
        if (selectIndex < 0 || selectIndex >= int(noticeBoardWorkshopOrders->size())) {
            engine::Log::Error("xx");
            return;
        }
        shown = (*noticeBoardWorkshopOrders)[selectIndex].get();
    }
    goingOrselectedWorshopOrder = shown;
    orderItem_.SetData(*shown);
    ShowView(*shown);
    // A full second is already on the clock, so the next Update while visible runs the per-second
    // part at once and fills the countdowns and percent without a wait.
    timer = 1;
}

void UIWorkshopOrderPage::ShowView(WorkshopOrder& order) {
    const WorkshopOrderState state = order.workshopOrderState;
    using S = WorkshopOrderState;
    // An unknown state is turned away before any widget is touched, so the previous view stays
    // whole instead of half switched.
    if (state != S::NoticeBoard && state != S::Accept && state != S::Building && state != S::Completed) {
        engine::Log::Error("未知工坊订单状态:{}", int(state));
        return;
    }
    const bool board = state == S::NoticeBoard;
    publishers_.SetVisible(board);
    Show("btnAccept", board);
    Show("refreshOrderObj", board);
    Show("afterAccept", !board);
    Show("buildingSlider", !board);
    Show("btnBuild", state == S::Accept);
    Show("btnStop", state == S::Accept);
    Show("buildingLv", state == S::Building);
    // completedStep counts the finished steps, so with 2 finished the text names step 3, the one
    // in progress.
    if (state == S::Building) SetText("buildingLvText", WidgetHelpers::Format("buildingLv", order.completedStep + 1));
    Show("btnSkipByAd", state == S::Building);
    Show("btnSkipByDiamond", state == S::Building);
    // The ticket background is managed by RefreshSkipByAd, which runs only while building, so the
    // other states have to hide it here.
    if (state != S::Building) Show("ticketBg2", false);
    Show("btnComplete", state == S::Completed);
    if (board) {
        // The portraits are filled before the toggle is switched, because the switch can call back
        // into OnPublisherToggle, which then works on the same board.
        if (noticeBoardWorkshopOrders) publishers_.RefreshPublishers(*noticeBoardWorkshopOrders);
        publishers_.SetToggleIsOn(selectIndex);
        RefreshRefreshButton();
    } else {
        RefreshSlider(order);
        RefreshStepMaterials(order);
    }
    // A step that starts cooking offers its skips at once, not at the next second.
    if (state == S::Building) RefreshSkipByAd(order);
}

void UIWorkshopOrderPage::RefreshSlider(const WorkshopOrder& order) const {
    DataPlayer* player = Player();
    if (!player) return;
    // The two values have different scales: the order percent runs in hundredths, so 40 becomes
    // 0.4 on the slider, while the next step's value is used directly as a factor, so 0.5 of a
    // full width of 400 gives 200. The height stays as it was.
    if (auto* slider = Child<engine::ui::Slider>("buildingSlider"))
        slider->SetValue(player->GetWorkshopOrderPercent(order) / 100.0f, false);
    if (auto* fill = Child<engine::ui::RectTransform>("FillBg")) {
        const engine::Vec2 size = fill->SizeDelta();
        fill->SetSizeDelta({player->GetWorkshopOrderNextStepPercent(order) * fillBgWidth_, size.y});
    }
}

void UIWorkshopOrderPage::RefreshStepMaterials(const WorkshopOrder& order) const {
    DataPlayer* player = Player();
    if (!player) return;
    const auto needs = player->GetWorkshopOrderNowStepNeedCount(order);
    bool enough = true;
    for (int m = 0; m < kMaterials; ++m) {
        const int need = CountOf(needs, m);
        const int stock = player->GetWorkshopStorageMatCount(m);
        // Checked before the test for a cell, so a material that has no cell in the layout still
        // counts towards whether the step can be built. A stock of 3 for a need of 5 is enough to
        // make the answer no.
        if (stock < need) enough = false;
        if (m >= int(stepCells_.size())) continue;
        // A material this step does not need has its cell hidden instead of showing a need of 0.
        if (need <= 0) {
            stepCells_[m].Hide();
            continue;
        }
        stepCells_[m].SetData();
        stepCells_[m].SetSprite(WorkshopMaterialSprite(m));
        stepCells_[m].SetInfo(stock, need);
    }
    SetAffordable("btnBuild", enough);
}

void UIWorkshopOrderPage::RefreshSkipByAd(const WorkshopOrder& order) const {
    // The comparison is strict, so the skip is offered again from the very tick the limit names.
    // The countdown and the normal layout take turns on the button.
    const bool cooling = PlayerTime::NowTicks() < order.skipLimitTimeTicks;
    SetInteractable("btnSkipByAd", !cooling);
    Show("textSkipCD", cooling);
    Show("refreshLayout2", !cooling);
    if (cooling) SetText("textSkipCD", TimeUtility::ChangeSeconds2CommonStr(SecondsUntil(order.skipLimitTimeTicks), 2));
    RefreshAdLook(Child("btnSkipByAd"), {"adIcon2", "ticketIcon2", "ticketBg2", "ticketCount2"});
}

void UIWorkshopOrderPage::RefreshAcceptLimit() const {
    const WorkshopOrder* order = goingOrselectedWorshopOrder.Get();
    // This countdown is the time left to accept, so it applies only to a VIP order still on the
    // board. The summary's own countdown uses completedDeadline instead.
    const bool shown = order && order->isVip && order->workshopOrderState == WorkshopOrderState::NoticeBoard;
    Show("acceptLimit", shown);
    if (!shown) return;
    const std::int64_t left = SecondsUntil(order->acceptDeadline);
    SetText("acceptLimitText", left > 0 ? AcceptLimitText(left) : std::string());
}

void UIWorkshopOrderPage::RefreshRefreshButton() const {
    DataPlayer* player = Player();
    if (!player) return;
    // While creation is cooling down, the button is disabled and the countdown stands in place of
    // its layout.
    const bool cooling = player->IsInCreateCd();
    SetInteractable("btnRefreshOrders", !cooling);
    Show("refreshLayout", !cooling);
    Show("refreshCd", cooling);
    if (cooling)
        SetText("refreshCd",
                TimeUtility::ChangeSeconds2CommonStr(SecondsUntil(player->GetAdCreateOrderCoolingEndTicks()), 2));
    RefreshAdLook(Child("btnRefreshOrders"), {"adIcon1", "ticketIcon1", "ticketBg1", "ticketCount1"});
}

void UIWorkshopOrderPage::Update(float elapseSeconds) {
    if (!IsVisible()) return;
    // Time gathers only while the page is visible. With 0.7 on the clock, a frame of 0.5 gives
    // 1.2, runs the update and keeps 0.2. A single long frame leaves more than a second over,
    // which the following frames work off one update at a time.
    timer += elapseSeconds;
    if (timer < 1) return;
    timer -= 1;
    UpdateSecond();
    orderItem_.UpdateSecond();
}

void UIWorkshopOrderPage::UpdateSecond() {
    DataPlayer* player = Player();
    if (!player) return;
    if (WorkshopOrder* order = goingOrselectedWorshopOrder.Get()) {
        const float percent = player->GetWorkshopOrderPercent(*order);
        // Rounded to the nearest whole number, so 33.4 reads 33% and 33.5 reads 34%.
        SetText("percent", fmt::format("{}%", std::lround(percent)));
        if (order->workshopOrderState != WorkshopOrderState::NoticeBoard) RefreshSlider(*order);
        const std::int64_t left = SecondsUntil(order->endOrderTimeTicks);
        // An end time of 0 means none is set, and then the text stays empty, as it does once the
        // end has passed. With 125 seconds ahead it reads "2m 5s".
        const bool ahead = order->endOrderTimeTicks != 0 && PlayerTime::NowTicks() < order->endOrderTimeTicks;
        const MinutesSeconds parts = SplitMinutes(std::max<std::int64_t>(left, 0));
        SetText("buildLeftTime", ahead ? fmt::format("{0}m {1}s", parts.minutes, parts.seconds) : std::string());
        // The diamond price is asked for again each second while a step is building, so the button
        // shows the current one.
        if (player->IsOrderInBuilding(*order)) {
            SetText("textSkipDiamond", std::to_string(player->GetSkipBuildingNeedDiamond(*order)));
            RefreshSkipByAd(*order);
        }
    } else {
        // The order is gone, so its last numbers are cleared instead of being left standing.
        SetText("buildLeftTime", "");
        SetText("percent", "");
    }
    RefreshAcceptLimit();
    if (player->IsInCreateCd()) RefreshRefreshButton();
    if (noticeBoardWorkshopOrders && !noticeBoardWorkshopOrders->empty()) {
        const std::int64_t now = PlayerTime::NowTicks();
        // Any VIP order on the board counts here, not just the selected one. The scan is finished
        // before Refresh is called, since reading the board again can replace the entries being
        // walked.
        const bool expired =
            std::any_of(noticeBoardWorkshopOrders->begin(), noticeBoardWorkshopOrders->end(),
                        [now](const auto& entry) { return entry->isVip && now >= entry->acceptDeadline; });
        if (expired) Refresh();
    }
}

// ---- Buttons ----

void UIWorkshopOrderPage::Select(int index) {
    // Arrows pressed at either end arrive here with the index unchanged and stop. Otherwise the
    // toggle is switched on and its change event fills the summary, so arrows and direct taps
    // share one path.
    if (index == selectIndex) return;
    selectIndex = index;
    publishers_.SetToggleIsOn(selectIndex);
}

void UIWorkshopOrderPage::OnLeft() {
    // From 0 the step to -1 is held at 0. The clamp returns an int, which picks the Select that
    // takes an index; a bool argument would pick the one that shows or hides the page.
    Select(std::clamp(selectIndex - 1, 0, 2));
}

void UIWorkshopOrderPage::OnRight() {
    Select(std::clamp(selectIndex + 1, 0, 2));
}

void UIWorkshopOrderPage::OnPublisherToggle(int index, bool isOn) {
    // A toggle reports being switched off as well; only the one switched on names the new choice.
    if (!isOn || !noticeBoardWorkshopOrders) return;
    selectIndex = index;
    if (index >= int(noticeBoardWorkshopOrders->size())) return;
    WorkshopOrder* order = (*noticeBoardWorkshopOrders)[index].get();
    goingOrselectedWorshopOrder = order;
    // The summary is filled directly and not through Refresh, which would come back to the toggles
    // by way of ShowView.
    orderItem_.SetData(*order);
    publishers_.RefreshEndMarkers(selectIndex);
    RefreshAcceptLimit();
}

void UIWorkshopOrderPage::OnAccept() {
    DataPlayer* player = Player();
    if (!player || !noticeBoardWorkshopOrders || selectIndex >= int(noticeBoardWorkshopOrders->size())) return;
    // This pointer serves only for the comparison below and must not be dereferenced after the
    // board is read again, since the order behind it may no longer exist then.
    const WorkshopOrder* picked = (*noticeBoardWorkshopOrders)[selectIndex].get();
    // The board is read again first: a VIP order whose time to accept ran out since the last
    // once-a-second update gives way there to a new order, which the page then shows instead.
    player->GetNoticeBoardWorkshopOrders();
    // The size is tested first because the list may have become shorter. A different order in the
    // same place means the player has not seen it yet, so it is shown and not accepted.
    if (selectIndex >= int(noticeBoardWorkshopOrders->size()) ||
        (*noticeBoardWorkshopOrders)[selectIndex].get() != picked) {
        Refresh();
        return;
    }
    WorkshopOrder& order = *(*noticeBoardWorkshopOrders)[selectIndex];
    // Both values are copied before the order is accepted, so the tracking below does not depend
    // on where the order is afterwards.
    const bool vip = order.isVip;
    const int blueprint = order.configWorkshopOrderId;
    player->AcceptWorkshopOrder(order);
    ScreenForm::Track([&](Tracking& t) {
        if (vip) {
            t.WorkshopAcceptVIPEvent(blueprint, StageId());
        } else {
            t.WorkshopAcceptNormalEvent(blueprint, StageId());
        }
    });
    // The accepted order is now the going one, so Refresh moves from the board view to the view
    // after acceptance.
    Refresh();
}

void UIWorkshopOrderPage::OnBuild() {
    DataPlayer* player = Player();
    // The order can be gone between the last refresh and the press, so the button handlers ask the
    // Ref again before they use it.
    WorkshopOrder* order = goingOrselectedWorshopOrder.Get();
    if (!player || !order) return;
    player->BuildWorkshopOrder(*order);
    Refresh();
}

void UIWorkshopOrderPage::OnStop() {
    // The confirmation may come much later. The callback keeps a Ref to the order shown at the
    // press, so it stops that order even if the page has moved on, and does nothing if the order
    // is gone.
    engine::Ref<WorkshopOrder> noted = goingOrselectedWorshopOrder;
    OpenForm(EnumUIForm::UITipsForm, UITipsParam::Create(
                                         ScreenText::Get("Tips_3"),
                                         [noted] {
                                             DataPlayer* player = Player();
                                             if (WorkshopOrder* order = noted.Get(); order && player)
                                                 player->StopWorkshopOrder(*order);
                                         },
                                         "Notice", true));
}

void UIWorkshopOrderPage::OnIncreaseStorage() {
    // The capacity is not raised here: the button opens the form of the storage manager's card,
    // and RefreshStorage shows a changed capacity afterwards.
    UIManagerInfoFormParm* argument = UIManagerInfoFormParm::Create();
    argument->id = kStorageManagerCard;
    argument->ui = "UIWorkshopForm";
    OpenForm(EnumUIForm::UIManagerInfoForm, argument);
}

void UIWorkshopOrderPage::OnSkipByAd() {
    DataPlayer* player = Player();
    // The request is only passed on and no Refresh follows here, so the page does not take the
    // skip as done. The per-second update picks up changed times.
    if (WorkshopOrder* order = goingOrselectedWorshopOrder.Get(); order && player)
        player->SkipWorkshopOrderBuildingTimeByAd(*order);
}

void UIWorkshopOrderPage::OnSkipByDiamond() {
    DataPlayer* player = Player();
    if (WorkshopOrder* order = goingOrselectedWorshopOrder.Get(); order && player)
        player->SkipWorkshopOrderBuildingTimeByDiamond(*order);
}

void UIWorkshopOrderPage::OnComplete() {
    DataPlayer* player = Player();
    WorkshopOrder* order = goingOrselectedWorshopOrder.Get();
    if (!player || !order) return;
    engine::Node* button = Child("btnComplete");
    // The button's place in the world goes along with the request; without the button a default
    // position is used.
    player->CompleteWorkshopOrder(*order, button ? button->WorldPosition() : engine::Vec3{});
}

void UIWorkshopOrderPage::OnRefreshOrders() {
    DataPlayer* player = Player();
    if (!player) return;
    player->RefreshWorkshopOrdersByAd();
    // The event is sent right after the request and does not wait for its outcome.
    ScreenForm::Track([](Tracking& t) { t.WorkshopRefreshEvent(StageId()); });
}

}  // namespace Varnok
