/*
 * Turns a reward into a short flight of icons and reports its landing through events. OnOpen picks
 * one of three flights by FlyType; each builds a Sequence of one-second icon bursts, lets every
 * burst start its own half-second flight to the target, and keeps the sequence open meanwhile with
 * an appended interval. The sequence's end callback plays the sound, returns the icons to the
 * spare pool, fires the landing events and closes the form. owed_ is true from the setup of a
 * flight until its landing is announced, so OnClose can fire what a flight cut short left out.
 */
#include "screens/UIItemsFlyForm.h"

#include <algorithm>
#include <string_view>

#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/GameEntry.h"
#include "framework/RandomUtility.h"
#include "framework/events/ShopEvents.h"
#include "framework/forms/UIExtension.h"
#include "player/DataPlayer.h"
#include "player/PlayerServices.h"
#include "screenkit/FormSamples.h"
#include "screenkit/SampleRewards.h"
#include "screenkit/ScreenServices.h"
#include "screenkit/ScreenWidgets.h"
#include "screens/UIMainForm.h"
#include "services/ItemResourceData.h"

namespace Varnok {

namespace {

const bool kUIItemsFlyFormRegistered = engine::FormClasses::Register<UIItemsFlyForm>("UIItemsFlyForm");

const bool kUIItemsFlyFormSample = FormSamples::Register(
    141,
    [](LevelControl*) {
        return std::any(UIItemsFlyParam::Create(
            {SampleCurrency(2, 3, "icon_zuanshi"), SampleCurrency(1, 8, "icon_jinbi")}, engine::Vec3{375, 700, 0}));
    },
    0.7f);

// Without an event service nobody takes the record over, so it is released here.
void Fire(const void* sender, engine::EventArgs* record) {
    if (engine::EventService* events = GameEntry::Event()) {
        events->Fire(sender, record);
    } else {
        record->Release();
    }
}

// A rect at {100, 50} of size 40 by 20 gives {120, 60}. A node without a RectTransform gives {0,
// 0}.
engine::Vec2 Centre(const engine::Node& node) {
    const auto* rect = node.Get<engine::ui::RectTransform>();
    if (!rect) return {};
    engine::Rect r = rect->CanvasRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
}

// Searches depth first, a parent before its children, and the first match wins. An inactive node
// cuts off its whole subtree, so a tagged object on a hidden screen is not found.
const engine::Node* FindShownWithTag(const engine::Node& node, std::string_view tag) {
    if (!node.ActiveInHierarchy()) return nullptr;
    if (node.Tag() == tag) return &node;
    for (const auto& child : node.Children())
        if (const engine::Node* found = FindShownWithTag(*child, tag)) return found;
    return nullptr;
}

}  // namespace

// Any id outside these four gets the item sound, including the 0 that FlyType2 passes when its
// last entry is null.
EnumSound UIItemsFlyForm::LandingSound(int id) {
    return id == 1 || id == 2 || id == 6 || id == 9 ? EnumSound::effect_getcoin : EnumSound::effect_getitem;
}

// The comparison is done in BigInt and the conversion is reached only below `most`, so an amount
// too large for 64 bits is never converted. With most = 10, an amount of 3 gives 3 icons, 10 and
// one billion both give 10, and 0 or less gives none.
int UIItemsFlyForm::IconCount(const engine::BigInt& amount, int most) {
    if (amount.Sign() <= 0) return 0;
    return amount < engine::BigInt(most) ? int(*amount.ToInt64()) : most;
}

// From {375, 700} with ranges 300 and 200, x lands in 75 to 674 and y in 500 to 899.
engine::Vec2 UIItemsFlyForm::GetMisPos(engine::Vec2 start, int rangeX, int rangeY) {
    return {start.x + float(RandomUtility::RandomInt(-rangeX, rangeX)),
            start.y + float(RandomUtility::RandomInt(-rangeY, rangeY))};
}

void UIItemsFlyForm::OnInit(const std::any& userData) {
    ScreenForm::OnInit(userData);
    // Both nodes are templates that the flights clone. They stay hidden themselves, and each copy
    // is switched on separately.
    SetActive("baseItem", false);
    SetActive("baseTxt", false);
}

engine::Vec2 UIItemsFlyForm::AnchorPoint(const char* name) const {
    // Over the main screen the counters are where its own icons are.
    static const std::pair<const char*, const char*> kOnMain[] = {
        {"coin", "coin_btn_icon"},     {"diamond", "diamond_btn_icon"}, {"ball", "fish_coin_btn_icon"},
        {"bell", "cat_coin_btn_icon"}, {"workshop", "workshop_btn"},    {"piggyBank", "piggy_bank_btn"}};
    // A main screen widget counts only while it is active in the hierarchy. Otherwise, and for
    // names outside the table such as "fit_node", the node of that name in this form is the
    // anchor, or {0, 0} if there is none.
    if (engine::FormManager* ui = GameEntry::UI())
        if (auto* main = dynamic_cast<UIMainForm*>(UIExtension::GetUIForm(*ui, EnumUIForm::UIMainForm)))
            for (const auto& [anchor, widget] : kOnMain)
                if (std::string_view(anchor) == name)
                    if (engine::Node* node = main->Find(widget); node && node->ActiveInHierarchy())
                        return Centre(*node);
    engine::Node* node = Find(name);
    return node ? Centre(*node) : engine::Vec2{};
}

engine::Vec2 UIItemsFlyForm::FromCanvas(engine::Vec3 point) const {
    return {point.x, point.y};
}

engine::Vec2 UIItemsFlyForm::GetEndPos(const ItemResourceData& reward) const {
    if (reward.ItemType == int(EnumItemType::RandomManager)) return {};
    if (reward.ItemType == int(EnumItemType::Currency)) {
        switch (EnumCurrencyType(reward.Id)) {
            case EnumCurrencyType::Coin:
                return AnchorPoint("coin");
            case EnumCurrencyType::Diamond:
                return AnchorPoint("diamond");
            case EnumCurrencyType::FishCoin:
                return AnchorPoint("ball");
            case EnumCurrencyType::CatCoin:
                return AnchorPoint("bell");
            case EnumCurrencyType::AdTicket:
                // The caller's end point is only the fallback for tickets and is used as given,
                // even when it is zero. PassExp below treats a zero end point as not set.
                return GetAdTicketEndPos(param_ ? FromCanvas(param_->endPosition) : AnchorPoint("workshop"));
            case EnumCurrencyType::PassExp: {
                engine::Vec3 end = param_ ? param_->endPosition : engine::Vec3{};
                // Compares the squared length, so a vector shorter than 0.00001 counts as no end
                // point and the workshop anchor is used.
                if (end.x * end.x + end.y * end.y + end.z * end.z < 1e-10f) return AnchorPoint("workshop");
                return FromCanvas(end);
            }
            default:
                break;
        }
    }
    // Item types other than the two above, and currencies the switch does not list, land at the
    // workshop.
    return AnchorPoint("workshop");
}

engine::Vec2 UIItemsFlyForm::GetAdTicketEndPos(engine::Vec2 fallback) const {
    // The ticket counter may sit on any open screen, so look through the whole interface.
    const engine::Node* top = Find("fit_node");
    while (top && top->Parent()) top = top->Parent();
    const engine::Node* ticket = top ? FindShownWithTag(*top, "Ad Ticket") : nullptr;
    return ticket ? Centre(*ticket) : fallback;
}

// Converts a canvas point to an anchored position by subtracting the corner of fit_node. With that
// corner at {0, 60}, the point {375, 700} becomes {375, 640}; without a fit_node the point is used
// unchanged.
void UIItemsFlyForm::PlaceAt(engine::Node& node, engine::Vec2 point) {
    engine::Node* fit = Find("fit_node");
    engine::Vec2 origin{};
    if (const auto* rect = fit ? fit->Get<engine::ui::RectTransform>() : nullptr) {
        engine::Rect r = rect->CanvasRect();
        origin = {r.x, r.y};
    }
    if (auto* rect = node.Get<engine::ui::RectTransform>()) rect->SetAnchoredPosition(point - origin);
}

// Does the same conversion as PlaceAt, with the corner read once when the tween is made. The node
// needs a RectTransform, since the getter and setter use it unchecked, and a tween manager must
// exist, which OnOpen checks before it starts a flight. The rect is passed as the tween's target
// so that OnClose can kill the flight of a single icon.
engine::Tween& UIItemsFlyForm::MoveTo(engine::Node& node, engine::Vec2 point, float seconds) {
    auto* rect = node.Get<engine::ui::RectTransform>();
    engine::Node* fit = Find("fit_node");
    engine::Vec2 origin{};
    if (const auto* fitRect = fit ? fit->Get<engine::ui::RectTransform>() : nullptr) {
        engine::Rect r = fitRect->CanvasRect();
        origin = {r.x, r.y};
    }
    return Services().tweens->To<engine::Vec2>([rect] { return rect->AnchoredPosition(); },
                                               [rect](engine::Vec2 p) { rect->SetAnchoredPosition(p); }, point - origin,
                                               seconds, rect);
}

UIFlyItem UIFlyItem::Create(engine::Node* iconTemplate, std::vector<UIFlyItem>& pool) {
    if (!pool.empty()) {
        UIFlyItem item = pool.back();
        pool.pop_back();
        return item;
    }
    UIFlyItem item;
    if (!iconTemplate || !iconTemplate->Parent()) return item;
    item.object = &iconTemplate->Parent()->AddChild(iconTemplate->Clone());
    item.image = item.object->Get<engine::ui::Image>();
    item.object->SetScale(1);
    return item;
}

void UIFlyItem::Clear() {
    if (object) object->SetActive(false);
}

engine::Node* UIItemsFlyForm::TakeIcon(const std::string& atlas, const std::string& icon) {
    // A null result means there was neither a spare icon nor a template to copy, and the flights
    // stop adding icons at that point.
    UIFlyItem item = UIFlyItem::Create(Find("baseItem"), spare_);
    if (!item.object) return nullptr;
    // A spare icon comes back hidden and may still have the 0.2 scale that FlyType3 shrinks to, so
    // scale, visibility and sprite are all set again.
    item.object->SetScale(1);
    item.object->SetActive(true);
    if (item.image) {
        const auto& lookup = ScreenServices::Get().sprite;
        item.image->SetSprite(lookup ? lookup(atlas + "/" + icon) : nullptr);
        item.image->spriteName = atlas + "/" + icon;
    }
    icons_.push_back(item);
    return item.object;
}

// Icons are hidden and kept for reuse, while the label is destroyed because FlyType1 clones a new
// one each time. Both members are emptied, so the second call from OnClose after a normal landing
// does nothing.
void UIItemsFlyForm::ReleaseIcons() {
    for (UIFlyItem& icon : icons_) {
        icon.Clear();
        spare_.push_back(icon);
    }
    icons_.clear();
    if (text_) {
        text_->Destroy();
        text_ = nullptr;
    }
}

void UIItemsFlyForm::OnOpen(const std::any& userData) {
    ScreenForm::OnOpen(userData);
    // Reset before the argument is checked, so that a showing that returns early cannot make
    // OnClose announce the landing of an earlier one.
    sequence_ = nullptr;
    owed_ = false;
    const auto* param = std::any_cast<std::shared_ptr<UIItemsFlyParam>>(&userData);
    if (!param || !*param) {
        engine::Log::Error("【itemsfly】uiItemsFlyParam is nil");
        return;
    }
    param_ = *param;
    if (!Services().tweens) return;
    switch (param_->FlyType) {
        case 1:
            FlyType1();
            break;
        case 2:
            FlyType2();
            break;
        case 3:
            FlyType3();
            break;
        default:
            engine::Log::Error("xxxxx");
    }
}

// Flies a single reward: up to 10 icons scatter and then converge on the counter, while a label
// with the amount rises 200 pixels from the same start.
void UIItemsFlyForm::FlyType1() {
    const std::shared_ptr<ItemResourceData> reward = param_->itemResourceData;
    if (!reward) {
        Close();
        return;
    }
    engine::TweenManager& tweens = *Services().tweens;
    const engine::Vec2 end = GetEndPos(*reward);
    const engine::Vec2 start = param_->IsStartCenter ? AnchorPoint("fit_node") : FromCanvas(param_->startPosition);
    engine::Sequence& sequence = tweens.NewSequence();
    for (int i = 0, n = IconCount(reward->Number, 10); i < n; ++i) {
        engine::Node* icon = TakeIcon(reward->Atlas, reward->Icon);
        if (!icon) break;
        PlaceAt(*icon, start);
        engine::Tween& burst = MoveTo(*icon, GetMisPos(start, 300, 200), 1.0f);
        // The second leg is created when the burst ends, so it starts from where the burst left
        // the icon. It is not part of the sequence, which is why the sequence needs the interval
        // added below.
        burst.OnComplete([this, icon, end] { MoveTo(*icon, end, 0.5f).SetEase(engine::Ease::InQuad); });
        sequence.Join(burst);
    }
    if (engine::Node* base = Find("baseTxt"); base && base->Parent()) {
        text_ = &base->Parent()->AddChild(base->Clone());
        text_->SetActive(true);
        SetText(text_->Get<engine::ui::Text>(), "+" + RewardCell::AmountText(*reward));
        PlaceAt(*text_, start);
        sequence.Join(MoveTo(*text_, start + engine::Vec2{0, 200}, 1.0f).SetEase(engine::Ease::OutBack));
    }
    // Covers the second leg: bursts run from 0 to 1 s, the flights from 1 to 1.5 s, and the
    // landing comes at 1.5 s.
    sequence.AppendInterval(0.5f);
    // The callback holds its own shared_ptr, which keeps the reward alive until the event record
    // is made from it.
    sequence.OnComplete([this, reward] {
        // Cleared before Close, or OnClose would announce the same landing a second time.
        owed_ = false;
        PlaySound(LandingSound(reward->Id));
        ReleaseIcons();
        Fire(this, UITempCurrencyRefreshEventArgs::Create(reward.get(), false));
        Close();
    });
    sequence.SetLink(*this);
    sequence_ = &sequence;
    owed_ = true;
}

// Flies several rewards from one start point at once, with up to 5 icons each. Null entries in the
// list are skipped.
void UIItemsFlyForm::FlyType2() {
    const auto& rewards = param_->itemResourceDataList;
    if (rewards.empty()) {
        // Nothing to show, nothing owed: the fly-in ends at once, silently.
        Close();
        return;
    }
    engine::TweenManager& tweens = *Services().tweens;
    const engine::Vec2 start = FromCanvas(param_->startPosition);
    engine::Sequence& sequence = tweens.NewSequence();
    for (const auto& reward : rewards) {
        if (!reward) continue;
        const engine::Vec2 end = GetEndPos(*reward);
        for (int i = 0, n = IconCount(reward->Number, 5); i < n; ++i) {
            engine::Node* icon = TakeIcon(reward->Atlas, reward->Icon);
            if (!icon) break;
            PlaceAt(*icon, start);
            // The x offset runs from -200 to 199 but the y offset only from 0 to 199, so the icons
            // spread to one side of the start.
            engine::Vec2 burstTo{start.x + float(RandomUtility::RandomInt(-200, 200)),
                                 start.y + float(RandomUtility::RandomInt(0, 200))};
            engine::Tween& burst = MoveTo(*icon, burstTo, 1.0f);
            burst.OnComplete([this, icon, end] {
                MoveTo(*icon, end, 0.5f).SetEase(engine::Ease::InQuad).OnComplete([icon] { icon->SetActive(false); });
            });
            sequence.Join(burst);
        }
    }
    // Each icon goes to a random place among those before it, which mixes the drawing order.
    std::vector<engine::Node*> order;
    for (const UIFlyItem& icon : icons_) order.push_back(icon.object);
    for (std::size_t i = 1; i < order.size(); ++i) {
        // The upper bound is exclusive, so i + 1 lets an icon keep its own place. For i = 2, `at`
        // is 0, 1 or 2; with at = 0 the rotation turns a, b, c into c, a, b.
        std::size_t at = std::size_t(RandomUtility::RandomInt(0, int(i) + 1));
        std::rotate(order.begin() + std::ptrdiff_t(at), order.begin() + std::ptrdiff_t(i),
                    order.begin() + std::ptrdiff_t(i) + 1);
    }
    for (std::size_t i = 0; i < order.size(); ++i) order[i]->SetSiblingIndex(i);
    sequence.AppendInterval(0.5f);
    // `rewards` is a reference into param_, so the callback gets a copy of the list that does not
    // depend on the member.
    auto list = rewards;
    sequence.OnComplete([this, list] {
        owed_ = false;
        // One sound stands for the whole batch, chosen by the last entry.
        PlaySound(LandingSound(list.back() ? list.back()->Id : 0));
        ReleaseIcons();
        for (const auto& reward : list)
            if (reward) Fire(this, UITempCurrencyRefreshEventArgs::Create(reward.get(), false));
        Close();
    });
    sequence.SetLink(*this);
    sequence_ = &sequence;
    owed_ = true;
}

void UIItemsFlyForm::FlyType3() {
    const int diamonds = param_->PiggyBankDiamond;
    // Listeners get the diamond count at the start and 0 at the landing, from the end callback or
    // from FireOwedLandings.
    Fire(this, ActivityPiggyBankAnimEventArgs::Create(diamonds));
    engine::TweenManager& tweens = *Services().tweens;
    const engine::Vec2 start = AnchorPoint("fit_node");
    const engine::Vec2 end = AnchorPoint("piggyBank");
    engine::Sequence& sequence = tweens.NewSequence();
    for (int i = 0, n = diamonds > 0 ? std::min(diamonds, 10) : 0; i < n; ++i) {
        engine::Node* icon = TakeIcon("Icon", "icon_zuanshi");
        if (!icon) break;
        PlaceAt(*icon, start);
        engine::Tween& burst = MoveTo(*icon, GetMisPos(start, 100, 100), 1.0f);
        burst.OnComplete([this, icon, end] {
            MoveTo(*icon, end, 0.5f);
            Services().tweens->Scale(*icon, 0.2f, 0.5f);
        });
        sequence.Join(burst);
    }
    // Both cases last 1.5 s in all. With 25 diamonds, 10 icons burst for 1 s and fly for 0.5 s;
    // with none there is no burst, so the interval alone fills the time.
    sequence.AppendInterval(diamonds > 0 ? 0.5f : 1.5f);
    sequence.OnComplete([this] {
        owed_ = false;
        PlaySound(EnumSound::effect_getitem);
        ReleaseIcons();
        Fire(this, ActivityPiggyBankAnimEventArgs::Create(0));
        // Diamonds that filled the bank bring up its full screen.
        if (const DataPlayer* player = PlayerServices::Module<DataPlayer>(); player && player->IsPiggyBankFull())
            Open(EnumUIForm::UIPiggyBankPopupForm);
        Close();
    });
    sequence.SetLink(*this);
    sequence_ = &sequence;
    owed_ = true;
}

// Repeats the events of the three end callbacks, so a new FlyType needs a case here as well as in
// OnOpen. The flag is cleared first, which keeps a landing from being announced twice.
void UIItemsFlyForm::FireOwedLandings() {
    if (!owed_ || !param_) return;
    owed_ = false;
    switch (param_->FlyType) {
        case 1:
            if (param_->itemResourceData)
                Fire(this, UITempCurrencyRefreshEventArgs::Create(param_->itemResourceData.get(), false));
            break;
        case 2:
            for (const auto& reward : param_->itemResourceDataList)
                if (reward) Fire(this, UITempCurrencyRefreshEventArgs::Create(reward.get(), false));
            break;
        case 3:
            Fire(this, ActivityPiggyBankAnimEventArgs::Create(0));
            break;
        default:
            break;
    }
}

void UIItemsFlyForm::OnClose(bool isShutdown, const std::any& userData) {
    ScreenForm::OnClose(isShutdown, userData);
    // A fly-in closed early (the tutorial's close-all) still lets the counters catch up.
    FireOwedLandings();
    if (engine::TweenManager* tweens = Services().tweens) {
        // The second legs are separate tweens on the icons' rects, so stopping the sequence alone
        // would leave them moving icons that are back in the pool. This has to happen before
        // ReleaseIcons empties icons_.
        if (sequence_) tweens->Kill(*this);
        for (const UIFlyItem& icon : icons_)
            if (auto* rect = icon.object->Get<engine::ui::RectTransform>()) tweens->Kill(*rect);
    }
    sequence_ = nullptr;
    ReleaseIcons();
}

}  // namespace Varnok
