/*
 * Runs the special delivery screen, its slot buttons and the screen that lists the reward rates by
 * level. The delivery form's Redraw reads the level and experience from DataSpecialDelivery and
 * hands each button its slot number. A click goes straight to DrawReward, and the form redraws
 * when the delivery refresh event arrives. A slot that is not open counts down to the next day,
 * driven by the form's one-second timer. The rates form keeps a level of its own, so paging
 * through it leaves the player's level alone.
 */
#include "shop/UISpecialDeliveryForm.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/RedPointData.h"
#include "framework/TimeUtility.h"
#include "framework/events/ShopEvents.h"
#include "player/DataPlayer.h"
#include "player/PlayerServices.h"
#include "player/shop/DataSpecialDelivery.h"
#include "screenkit/FormSamples.h"
#include "screenkit/WidgetHelpers.h"
#include "shop/OfferPresent.h"

namespace Varnok {

namespace {

// These constants exist for their initialisers, which register the forms and samples when the
// program's statics are set up.
const bool kForm = engine::FormClasses::Register<UISpecialDeliveryForm>("UISpecialDeliveryForm");
const bool kRates = engine::FormClasses::Register<UISpecialDeliveryRateInfoForm>("UISpecialDeliveryRateInfoForm");
const bool kUISpecialDeliveryFormSample = FormSamples::Register(
    135, [](LevelControl*) { return std::any(); }, 1.2f);
const bool kRatesSample = FormSamples::Register(136, [](LevelControl*) { return std::any(); });

// The result may be null, and the callers here test it before use.
DataSpecialDelivery* Delivery() {
    const auto* module = PlayerServices::Module<DataSpecialDelivery>();
    return const_cast<DataSpecialDelivery*>(module);
}

// The states of a slot button, of which one is shown at a time: HideGroups clears them before
// RefreshUI picks one.
constexpr const char* kGroups[] = {"freeObj", "adObj", "diamondObj", "cdObj"};

}  // namespace

// ---- A slot button ----

std::string SpecialDeliveryButton::CountDownText(std::int64_t seconds) {
    // A negative time counts as zero. Hours are not turned into days: 3725 seconds give "1h 2m 5s"
    // and 90000 give "25h 0m 0s".
    seconds = std::max<std::int64_t>(seconds, 0);
    return fmt::format("{0}h {1}m {2}s", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

engine::Node* SpecialDeliveryButton::Part(const char* name) const {
    return GetNode().FindDeep(name);
}

void SpecialDeliveryButton::SetPartText(const char* name, const std::string& text) {
    engine::Node* node = Part(name);
    auto* label = node ? node->Get<engine::ui::Text>() : nullptr;
    WidgetHelpers::SetText(label, text);
    if (label) WidgetHelpers::ApplyFonts(label->GetNode());
}

void SpecialDeliveryButton::HideGroups() {
    for (const char* group : kGroups) WidgetHelpers::SetShown(Part(group), false);
}

// Runs once per button, guarded by initialised_, because OnOpen is called at every redraw. A
// second pass would add another click listener, and one click would then draw twice.
void SpecialDeliveryButton::FirstOpen() {
    initialised_ = true;
    HideGroups();
    for (const char* text : {"ticketInfo", "adInfo", "diamondInfo", "countDownTime"}) SetPartText(text, "");
    engine::Node* btn = Part("btn");
    btn_ = btn ? btn->Get<engine::ui::Button>() : nullptr;
    if (btn) {
        redPoint_ = btn->Get<UIRedPoint>();
        if (!redPoint_) {
            redPoint_ = &btn->Add<UIRedPoint>();
            redPoint_->redPointObj = Part("redPoint");
        }
    }
    if (btn_) click_ = btn_->onClick.Add([this] { OnClick(); });
}

// Called both when the form opens and at each later redraw, so its steps must bear repeating.
void SpecialDeliveryButton::OnOpen(DataSpecialDelivery& dataSpecialDelivery, int index) {
    if (!initialised_) FirstOpen();
    data_ = &dataSpecialDelivery;
    index_ = index;
    RefreshUI();
    RefreshCountDownTime();
    // One binding per opening of the form, however often it redraws.
    DataPlayer* player = OfferPresent::Player();
    RedPointData* node = player ? player->GetSDButtonRedPointData(index) : nullptr;
    if (redPoint_ && node && bound_.Get() != node) {
        // The old badge node is released before the new one is bound; bound_ then remembers what
        // OnClose has to undo.
        if (RedPointData* old = bound_.Get()) redPoint_->UnBindRedPointData(*old);
        redPoint_->BindRedPointData(*node);
        bound_ = node;
    }
    if (redPoint_) redPoint_->RefreshActive();
}

void SpecialDeliveryButton::RefreshUI() {
    HideGroups();
    if (!data_ || index_ < 0) return;
    // An opened slot shows its price group and returns here; a slot that is not opened falls
    // through to the cooldown below.
    if (data_->IsDeliveryOpened(index_)) {
        const SpecialDeliveryData* slot = data_->FindSpecialDeliveryData(index_);
        if (!slot) return;
        switch (slot->PriceType()) {
            case int(SD_Button_Type::Diamond):
                WidgetHelpers::SetShown(Part("diamondObj"), true);
                SetPartText("diamondInfo", std::to_string(slot->Cost()));
                break;
            case int(SD_Button_Type::Free):
                WidgetHelpers::SetShown(Part("freeObj"), true);
                SetPartText("freeInfo", ScreenText::Get("SD_Button_free_freeInfo"));
                break;
            case int(SD_Button_Type::Ad): {
                WidgetHelpers::SetShown(Part("adObj"), true);
                DataPlayer* player = OfferPresent::Player();
                // Three cases share the ad group. With no ads the free text replaces the ad count;
                // otherwise a player with tickets sees the ticket icon and their number, and a
                // player without any sees the ad icon.
                const bool noAds = player && player->NoAds();
                const int tickets = player ? player->userData().adTicket : 0;
                WidgetHelpers::SetShown(Part("noadInfo"), noAds);
                WidgetHelpers::SetShown(Part("adInfo"), !noAds);
                if (noAds) SetPartText("noadInfo", ScreenText::Get("product_box_hlg_freeText"));
                WidgetHelpers::SetShown(Part("ticketIcon"), !noAds && tickets > 0);
                WidgetHelpers::SetShown(Part("ticketObj"), !noAds && tickets > 0);
                WidgetHelpers::SetShown(Part("adIcon"), !noAds && tickets <= 0);
                if (!noAds && tickets > 0) SetPartText("ticketInfo", std::to_string(tickets));
                SetPartText("adInfo", fmt::format("1/{0}", slot->Cost()));
                break;
            }
            default:
                break;
        }
        return;
    }
    // The end lies one second past the day change, so that the slot is asked again when the new
    // day has begun. With 500 seconds left at time 1000 it is 1501.
    cdEnd_ = TimeUtility::GetCurrentTimeStamp() + TimeUtility::GetToNextDayRemainingTime().count() + 1;
    // Must be set before RefreshCountDownTime, which returns at once when no cooldown is running.
    isInCd_ = true;
    HideGroups();
    RefreshCountDownTime();
    WidgetHelpers::SetShown(Part("cdObj"), true);
}

// While the cooldown runs, the button is locked and shows the time left, taken from the clock and
// not counted down, so a missed tick does no harm. When it ends, the slot is drawn afresh.
void SpecialDeliveryButton::RefreshCountDownTime() {
    if (!isInCd_) return;
    const std::int64_t now = TimeUtility::GetCurrentTimeStamp();
    if (now < cdEnd_) {
        WidgetHelpers::SetInteractable(btn_, false);
        WidgetHelpers::SetShown(Part("cdObj"), true);
        SetPartText("countDownTime", CountDownText(cdEnd_ - now));
        return;
    }
    // The flag is cleared and the button unlocked before RefreshUI, since that call may start a
    // new cooldown and lock the button again. The other way round, these lines would undo it.
    isInCd_ = false;
    WidgetHelpers::SetInteractable(btn_, true);
    RefreshUI();
}

// Clears bound_ as well, so that the next opening binds the badge again.
void SpecialDeliveryButton::OnClose() {
    if (RedPointData* node = bound_.Get(); node && redPoint_) redPoint_->UnBindRedPointData(*node);
    bound_ = nullptr;
}

void SpecialDeliveryButton::OnClick() {
    if (index_ < 0 || !data_) return;
    // Level and index are copied so that the tracking call holds plain values and not the button.
    // The level is read before the draw, so the event reports the one at the moment of the click.
    const int level = data_->GetSDLv();
    const int index = index_;
    ScreenForm::Track([level, index](Tracking& t) { t.ClickSpecialDeliveryBtnEvent(level, index); });
    data_->DrawReward(index);
}

// ---- Form 135 ----

void UISpecialDeliveryForm::OnInit(const std::any& userData) {
    ScreenForm::OnInit(userData);
    // The list borrows the components that are added to the children of "items". Their order there
    // fixes the slot numbers handed out in Redraw.
    buttons_.clear();
    if (engine::Node* items = Find("items"))
        for (const auto& child : items->Children()) buttons_.push_back(&child->Add<SpecialDeliveryButton>());
}

void UISpecialDeliveryForm::OnOpen(const std::any& userData) {
    GuiForm::OnOpen(userData, kFadeInSeconds);
    OnClick("btnClose", [this] {
        PlayButtonSound();
        Close(kFadeOutSeconds);
    });
    OnClick("btnRewardPool", [] {
        PlayButtonSound();
        Open(EnumUIForm::UISpecialDeliveryRateInfoForm);
    });
    Listen(this, &UISpecialDeliveryForm::OnRefresh);
    // Starts the count anew, so the first tick comes a full second after opening.
    timer_ = 0;
    Redraw();
}

void UISpecialDeliveryForm::Redraw() {
    DataSpecialDelivery* delivery = Delivery();
    if (!delivery) return;
    SetTextKey("title", "UISpecialDeliveryForm_title");
    SetTextKey("spDesc", "special_delivery_desc");
    const int level = delivery->GetSDLv();
    const SpecialDeliveryLvData& row = delivery->GetSpecialDeliveryLvData(level);
    SetText("level", fmt::format("Lv.{0}", level));
    SetText("expInfo", fmt::format("{0}/{1}", delivery->GetSDExp(), row.Exp()));
    // A level that asks for no experience shows a full bar, which also avoids a division by zero.
    // With 30 of 120 the bar stands at 0.25.
    if (auto* slider = Find<engine::ui::Slider>("Slider"))
        slider->SetValue(row.Exp() > 0 ? float(delivery->GetSDExp()) / float(row.Exp()) : 1.0f, false);
    // At the top level there is no next reward, so the area is hidden and its contents are left as
    // they were.
    const bool top = delivery->IsMaxLv();
    SetActive("rewardArea", !top);
    if (!top) {
        if (auto reward = OfferPresent::Reward(row.UpgradeReward()))
            SetSprite("rewardIcon", reward->Atlas, reward->Icon);
        // The count as the table writes it, the third field.
        const std::string& text = row.UpgradeReward();
        // Finds the second underscore: in "4_12_50" it is at index 4, and the count is "50". A
        // fourth field is cut off by the line that trims at the next underscore. A text with fewer
        // than two underscores gives an empty count.
        std::size_t second = text.find('_', text.find('_') + 1);
        std::string count = second == std::string::npos ? "" : text.substr(second + 1);
        count = count.substr(0, count.find('_'));
        SetText("rewardCount", count);
    }
    // Slots are numbered from 1, while the list starts at 0.
    for (std::size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->OnOpen(*delivery, int(i) + 1);
}

void UISpecialDeliveryForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    ScreenForm::OnUpdate(elapseSeconds, realElapseSeconds);
    timer_ += elapseSeconds;
    // Takes off whole seconds and keeps the remainder, so that ticks do not drift. After a frame
    // of 2.5 seconds from zero it ticks twice and carries 0.5 over.
    while (timer_ >= 1.0f) {
        timer_ -= 1.0f;
        for (SpecialDeliveryButton* button : buttons_)
            if (button->IsInCd()) button->RefreshCountDownTime();
    }
}

void UISpecialDeliveryForm::OnRefresh(engine::EventSender, ActivitySpeciallDeliveryRefreshEventArgs&) {
    Redraw();
}

void UISpecialDeliveryForm::OnClose(bool isShutdown, const std::any& userData) {
    ScreenForm::OnClose(isShutdown, userData);
    // The badges are unbound here, as the button components stay on their nodes after the form
    // closes.
    for (SpecialDeliveryButton* button : buttons_) button->OnClose();
}

// ---- Form 136 ----

void SpecialDeliveryRewardItem::SetData(const std::string& atlas, const std::string& icon,
                                        const std::string& rewardInfoStr, const std::string& rateInfoStr) {
    engine::Node& root = GetNode();
    auto text = [&root](const char* name) {
        engine::Node* node = root.FindDeep(name);
        return node ? node->Get<engine::ui::Text>() : nullptr;
    };
    engine::Node* iconNode = root.FindDeep("icon");
    // An empty icon name leaves the picture as it is.
    if (!icon.empty()) WidgetHelpers::SetSprite(iconNode ? iconNode->Get<engine::ui::Image>() : nullptr, atlas, icon);
    WidgetHelpers::SetText(text("reward"), rewardInfoStr);
    WidgetHelpers::SetText(text("rate"), rateInfoStr);
    // Fonts are applied over the whole row once both texts are set.
    WidgetHelpers::ApplyFonts(root);
}

void SpecialDeliveryRewardItem::SetVisible(bool visible) {
    if (GetNode().ActiveSelf() != visible) GetNode().SetActive(visible);
}

// Weights are hundredths of a percent: 1250 gives "12.50%" and 5 gives "0.05%".
std::string UISpecialDeliveryRateInfoForm::RateText(int weight) {
    return fmt::format("{:.2f}%", double(weight) / 100.0);
}

void UISpecialDeliveryRateInfoForm::OnInit(const std::any& userData) {
    ScreenForm::OnInit(userData);
    engine::Node* content = Find("Content");
    engine::Node* pattern = content ? content->Find("SpecialDeliveryRewardItem") : nullptr;
    // Takes the pattern row out of the list, so it is not shown as a row itself, and keeps it for
    // cloning in Redraw.
    if (pattern) rowTemplate_ = content->Release(*pattern);
}

void UISpecialDeliveryRateInfoForm::OnOpen(const std::any& userData) {
    ScreenForm::OnOpen(userData);
    OnClick("btnClose", [this] { Close(true); });
    OnClick("btnLeft", [this] { Page(-1); });
    OnClick("btnRight", [this] { Page(1); });
    SetTextKey("title", "UISpecialDeliveryRateInfoForm_title");
    SetTextKey("spRate", "special_delivery_rates");
    DataSpecialDelivery* delivery = Delivery();
    // Opens on the player's present level, or on 1 when there is no delivery data.
    level_ = delivery ? delivery->GetSDLv() : 1;
    Redraw();
    PopIn("panel");
}

void UISpecialDeliveryRateInfoForm::Page(int step) {
    DataSpecialDelivery* delivery = Delivery();
    if (!delivery) return;
    // Stepping beyond either end stays on that end. The highest level must be at least 1, as
    // std::clamp needs ordered bounds.
    level_ = std::clamp(level_ + step, 1, delivery->GetMaxLv());
    Redraw();
}

void UISpecialDeliveryRateInfoForm::Redraw() {
    DataSpecialDelivery* delivery = Delivery();
    engine::Node* content = Find("Content");
    if (!delivery || !content) return;
    SetText("levelTitle", ScreenText::Format("levelTitle", {std::to_string(level_)}));
    SetActive("btnLeft", level_ > 1);
    SetActive("btnRight", level_ < delivery->GetMaxLv());
    const SpecialDeliveryLvData& row = delivery->GetSpecialDeliveryLvData(level_);
    const auto& parts = row.GachaInfos();
    const auto& weights = row.GachaRatio();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // Rows are reused from level to level, and a new one is cloned only when a level has more
        // rewards than any shown before. Without a pattern the list stops at the rows it has.
        if (rows_.size() < i + 1) {
            if (!rowTemplate_) break;
            rows_.push_back(&content->AddChild(rowTemplate_->Clone()).Add<SpecialDeliveryRewardItem>());
        }
        rows_[i]->SetVisible(true);
        auto reward = OfferPresent::Reward(parts[i]);
        // Rewards are read by the same index as the texts, so the table needs at least as many of
        // them; a missing weight, by contrast, shows as 0.00%.
        const GachaReward& numbers = row.GachaRewards()[i];
        // For a revenue reward the count is a length in minutes: 30 reads "30m x1", while 30 of
        // another reward reads "x30".
        const std::string amount = numbers.itemType == int(EnumItemType::RevenueByTime)
                                       ? fmt::format("{0}m x1", numbers.count)
                                       : fmt::format("x{0}", numbers.count);
        rows_[i]->SetData(reward ? reward->Atlas : "", reward ? reward->Icon : "",
                          (reward ? reward->Name : std::string()) + " " + amount,
                          RateText(i < weights.size() ? weights[i] : 0));
    }
    // Hides rows left from a longer level: after 8 rewards, a level with 6 hides the last two.
    for (std::size_t i = parts.size(); i < rows_.size(); ++i) rows_[i]->SetVisible(false);
    // Follows the hiding, so that the list is laid out from the rows still shown.
    engine::ui::RebuildLayout(*content);
}

}  // namespace Varnok
