// Pack time windows and the automatic pack pop-ups with their one-at-a-time queue.

#include <fmt/format.h>

#include <iterator>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "framework/events/ScreenEvents.h"
#include "framework/events/ShopEvents.h"
#include "framework/events/VehicleEvents.h"
#include "framework/forms/EnumUIForm.h"
#include "framework/forms/FormArguments.h"
#include "player/DataPlayer.h"
#include "player/PlayerServices.h"
#include "player/shop/DataShop.h"

namespace Varnok {

namespace {

constexpr int kNormalPack = 1;
constexpr int kStarterPack = 2;
constexpr int kNoAdsPack = 3;

// "n_m" as two integers; nothing for any other text.
std::optional<std::pair<int, int>> ParsePair(const std::string& text) {
    // "3_2" gives {3, 2}. "3" has one part, and the empty second part of "3_" makes stoi throw.
    // "3_2x" fails the length test below, because stoi reads the 2 and leaves the x.
    std::vector<std::string> parts = SplitKeepingEmpty(text, '_');
    if (parts.size() != 2) return std::nullopt;
    try {
        std::size_t usedN = 0, usedM = 0;
        int n = std::stoi(parts[0], &usedN);
        int m = std::stoi(parts[1], &usedM);
        if (usedN != parts[0].size() || usedM != parts[1].size()) return std::nullopt;
        return std::pair{n, m};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The pop-up cycle length; a text that is no integer thins nothing.
int ParsePopupCd(const std::string& text) {
    try {
        return std::stoi(text);
    } catch (const std::exception&) {
        // A negative length sends HandlePop down the branch that opens the form without counting.
        return -1;
    }
}

}  // namespace

std::int64_t DataShop::GetPackageTimeLimitEndTicks(int packageId) const {
    // The pack buttons ask every second: the key is written into one kept buffer.
    static std::string key;
    key.clear();
    fmt::format_to(std::back_inserter(key), "package_{0}_timelimit_endticks", packageId);
    return Player().GetUserDataEventTicks(key, 0);
}

void DataShop::SavePackageTimeLimitEndTicks(int packageId, std::int64_t ticks) {
    // The key text must stay equal to the one built in GetPackageTimeLimitEndTicks, or the saved
    // end times would not be found again.
    Player().SaveUserDataEventTicks(fmt::format("package_{0}_timelimit_endticks", packageId), ticks);
}

// Builds two lookups from the loaded packs and shop items: trigger to packs for HandlePop, and
// pack to shop item for GetPackageShopItem. Both are cleared first, so a repeated call does not
// pile up entries.
void DataShop::InitPopupDics() {
    popupCondition2PackageIds_.clear();
    packageId2ShopItemId_.clear();
    for (const auto& package : packages_) {
        // Where two packs share an id, only the one held by the dictionary gets in, so an id is
        // not listed twice. A condition of -1 marks a pack without an automatic pop-up.
        if (dicPackageData_.at(package->Id()) != package.get() || package->PopupCondition() == "-1") continue;
        auto key = ParsePair(package->PopupCondition());
        if (!key) {
            engine::Log::Error("[弹窗弹出]条件解析错误");
            continue;
        }
        auto it = std::find_if(popupCondition2PackageIds_.begin(), popupCondition2PackageIds_.end(),
                               [&](const auto& entry) { return entry.first == *key; });
        if (it == popupCondition2PackageIds_.end()) it = popupCondition2PackageIds_.insert(it, {*key, {}});
        it->second.push_back(package->Id());
    }
    for (const ShopItemData* item : shopItemOrder_) {
        if (item->itemInfo[0] != int(EnumItemType::Package)) continue;
        // A pop-up shows a pack together with the one item that sells it, so a second seller stops
        // the setup with an exception.
        if (!packageId2ShopItemId_.emplace(item->itemInfo[1], item->Id()).second)
            throw std::runtime_error(
                fmt::format("The pack {0} is sold by more than one shop item.", item->itemInfo[1]));
    }
}

const ShopItemData* DataShop::GetPackageShopItem(int packageId) const {
    auto it = packageId2ShopItemId_.find(packageId);
    return it == packageId2ShopItemId_.end() ? nullptr : &GetShopItemData(it->second);
}

void DataShop::SubscribeGiftPopEvent() {
    // Without this a second call would subscribe the handlers twice, and one event would count as
    // two triggers.
    UnsubscribeGifePopEvent();
    auto add = [this](std::int32_t id, std::function<void(engine::EventArgs&)> handle) {
        engine::EventHandler handler = engine::EventHandler::From(
            [handle = std::move(handle)](engine::EventSender, engine::EventArgs& args) { handle(args); });
        Subscribe(id, handler);
        popSubscriptions_.emplace_back(id, handler);
    };
    add(GiftPop_CloseStarPassFormEventArgs::EventId(), [this](engine::EventArgs&) { HandlePop(1); });
    add(GiftPop_LackMatOnCloseWorkshopFormEventArgs::EventId(), [this](engine::EventArgs&) { HandlePop(2); });
    add(GiftPop_OnStarterGuideEndEventArgs::EventId(), [this](engine::EventArgs&) { HandlePop(3); });
    add(GiftPop_OnFirstEnterStageEventArgs::EventId(), [this](engine::EventArgs&) { HandlePop(4); });
    add(GiftPop_OnWorkshopGuideEndEventArgs::EventId(), [this](engine::EventArgs&) {
        // The flag lives in the user data and is set before the pop-up, so trigger 5 is handled
        // once per player, even if no pack opens that time.
        bool& once = Player().userData().isStarterPop;
        if (once) return;
        once = true;
        HandlePop(5);
    });
    add(GiftPop_WakeUpCarEventArgs::EventId(), [this](engine::EventArgs& args) {
        int carId = static_cast<GiftPop_WakeUpCarEventArgs&>(args).CarId;
        // Cars 1001, 1006 and 1007 raise triggers 6, 7 and 8, followed by the shared trigger 9;
        // other cars raise none.
        int trigger = carId == 1001 ? 6 : carId == 1006 ? 7 : carId == 1007 ? 8 : 0;
        if (trigger == 0) return;
        HandlePop(trigger);
        HandlePop(9);
    });
    // A pack held back by an open pack form goes up once a form has closed.
    add(MainUIRemoveUIEventArgs::EventId(), [this](engine::EventArgs&) { OnAnyFormClosed(); });
}

void DataShop::UnsubscribeGifePopEvent() {
    for (const auto& [id, handler] : popSubscriptions_) UnSubscribe(id, handler);
    popSubscriptions_.clear();
}

// Runs the packs filed under this trigger. The second number of their condition is a step: with 3,
// two triggers are only counted, and the third passes and sets the count back to 0; below 1, each
// trigger passes. What passes then goes through the PopupCD cycle. Both counters are kept in the
// user data by pack id.
void DataShop::HandlePop(int condition) {
    DataPlayer& player = Player();
    UserData& user = player.userData();
    for (const auto& [key, packageIds] : popupCondition2PackageIds_) {
        if (key.first != condition) continue;
        const int step = key.second;
        for (int packageId : packageIds) {
            const PackageData& package = GetPackageData(packageId);
            if (!player.CheckActiveCondition(package)) continue;
            // A taken pack ends this trigger's handling: the packs after it wait for it.
            if (!player.CanShowPackage(packageId)) return;
            if (step >= 1) {
                int& count = user.userGiftPopCondition[packageId];
                count += 1;
                if (count != step) continue;
                count = 0;
            }
            const int cd = ParsePopupCd(package.PopupCD());
            if (cd < 0) {
                OpenPopForm(package);
                continue;
            }
            // With a cycle of 3 the position runs 0, 1, 2 and back to 0, so the form opens on
            // passes 1, 4 and 7. A cycle of 0 or 1 returns to 0 at once and opens on each pass.
            int& position = user.userGiftPopCdCount[packageId];
            if (position == 0) OpenPopForm(package);
            position += 1;
            if (position >= cd) position = 0;
        }
    }
}

void DataShop::OpenPopForm(const PackageData& packageData) {
    const ShopItemData* item = GetPackageShopItem(packageData.Id());
    if (!item) {
        engine::Log::Error("The pack {0} pops up but no shop item sells it.", packageData.Id());
        return;
    }
    OpenPopForm(*item, packageData);
}

// Normal packs wait their turn in the queue. The starter form opens at once with an empty close
// callback, so it neither takes nor frees popLock_. The no-ads gift is skipped for players who
// already have the privilege.
void DataShop::OpenPopForm(const ShopItemData& shopItemData, const PackageData& packageData) {
    switch (packageData.PackageType()) {
        case kNormalPack:
            popFormParamQueue_.emplace_back(&shopItemData, &packageData);
            OpenQueuePop();
            return;
        case kStarterPack:
            screens_->Open(EnumUIForm::UIPackageStarterPopupForm,
                           UIPackageParam::Create(&shopItemData, &packageData, std::function<void()>()));
            return;
        case kNoAdsPack:
            if (!Player().NoAds()) OpenPopForm();
            return;
        default:
            return;
    }
}

void DataShop::OpenPopForm() {
    PlayerServices::Fire(this, PopUIEventArgs::Create(EnumUIForm::UIFreeAdGiftForm, nullptr, false));
}

void DataShop::OpenQueuePop() {
    if (popLock_ || popFormParamQueue_.empty()) return;
    // The pack form opened from elsewhere would swallow the request; the pack waits for it to close.
    if (screens_->IsOpenOrLoading(EnumUIForm::UIPackagePopupForm)) return;
    // The pair is copied out first, since pop_front destroys the element.
    auto [item, package] = popFormParamQueue_.front();
    popFormParamQueue_.pop_front();
    // Taken before Open, so a request that arrives while the form is still loading stays queued.
    popLock_ = true;
    engine::Ref<DataShop> self(this);
    screens_->Open(EnumUIForm::UIPackagePopupForm, UIPackageParam::Create(item, package, std::function<void()>([self] {
                                                                              if (self) self->ClosePackPop();
                                                                          })));
}

void DataShop::ClosePackPop() {
    // The lock has to go first, or OpenQueuePop would return at once and the queue would stand
    // still.
    popLock_ = false;
    OpenQueuePop();
}

void DataShop::OnAnyFormClosed() {
    // While the lock is held, the pack form's own callback moves the queue on; this path serves
    // packs that waited for a pack form opened elsewhere.
    if (!popLock_) OpenQueuePop();
}

}  // namespace Varnok
