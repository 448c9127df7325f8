// The cool-downs of the order types and the two ways to end one early.

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "config/ConfigKeys.h"
#include "config/OrderData.h"
#include "engine/core/Log.h"
#include "framework/events/OrderEvents.h"
#include "player/DataPlayer.h"
#include "player/PlayerServices.h"
#include "player/PlayerTime.h"

namespace Varnok {

namespace {

// Gives a type its name for the log text; a value outside the enumeration ends as "?", which keeps
// the function total.
const char* TypeName(ProductOrderType type) {
    switch (type) {
        case ProductOrderType::Normal:
            return "Normal";
        case ProductOrderType::Mananger:
            return "Mananger";
        case ProductOrderType::Workshop:
            return "Workshop";
    }
    return "?";
}

}  // namespace

// Compares the saved deadline with the current time. A type without a saved deadline is not
// cooling, and neither is one whose deadline equals the present tick. For Normal orders an active
// flash buff hides the wait but leaves the deadline stored, so the wait shows again if the buff
// ends first.
bool DataPlayer::IsProductOrderInCoolingState(ProductOrderType type) const {
    if (type == ProductOrderType::Normal && IsFlashOrderBuffActive()) return false;
    const auto* deadline = userData().dicOrderCoolEndTicks.Get(type);
    return deadline && PlayerTime::NowTicks() < *deadline;
}

int DataPlayer::GetProductOrderCoolingDuration(ProductOrderType type) const {
    const auto& config = PlayerServices::Config();
    int seconds = 0;
    switch (type) {
        case ProductOrderType::Normal:
            if (IsFlashOrderBuffActive()) return 0;
            // The skill power is taken off in seconds and may exceed the base: 300 - 40 gives 260,
            // while 300 - 400 gives -100, which the return line raises to 0. A power that does not
            // fit 64 bits counts as no reduction.
            seconds =
                ConfigKeys::kOrderCooltime.Get(config) - int(GetManagerSkillPower(12, -1).bi.ToInt64().value_or(0));
            break;
        case ProductOrderType::Mananger:
            seconds = ConfigKeys::kOrderSubscribeCooltime.Get(config);
            break;
        case ProductOrderType::Workshop:
            seconds = ConfigKeys::kOrderWorkspaceCooltime.Get(config);
            break;
        default:
            throw std::invalid_argument(fmt::format("prouctOrderType = {0}, do not have coolstate", int(type)));
    }
    return seconds < 0 ? 0 : seconds;
}

void DataPlayer::ProductOrderEnterCoolingState(ProductOrderType type) {
    EnterCooling(type, 0);
}

// Takes the longer of the configured duration and minSeconds, so a caller can force a wait even
// where the duration is 0. The deadline is saved before the timer starts, which lets
// InitCoolingProductOrders rebuild the timer from saved data.
void DataPlayer::EnterCooling(ProductOrderType type, int minSeconds) {
    int seconds = std::max(GetProductOrderCoolingDuration(type), minSeconds);
    userData().dicOrderCoolEndTicks[type] = PlayerTime::NowTicks() + seconds * PlayerTime::kTicksPerSecond;
    // With no full second to wait, the new orders are created at once, and neither a timer nor the
    // enter event is needed.
    if (seconds < 1) {
        CreateNoticeBoardProductOrders(type);
        return;
    }
    SetProductOrderExitCoolingTimer(type, float(seconds));
    PlayerServices::Fire(this, ProductOrderEnterCoolingEventArgs::Create(type));
}

void DataPlayer::SetProductOrderExitCoolingTimer(ProductOrderType type, float delay) {
    if (delay <= 0) engine::Log::Error("订单定时器时间:{0}", delay);
    // A type has one running timer at most. The earlier one is killed before its entry is
    // replaced; otherwise it would still fire and end the new cool-down too soon.
    if (auto it = dicOrderStateTweener_.find(type); it != dicOrderStateTweener_.end()) {
        if (auto* old = it->second.Get()) old->Kill();
    }
    if (!orderTimers_) {
        engine::Log::Warning("The {} order cool-down has no timer; it ends at the next level start.", TypeName(type));
        return;
    }
    dicOrderStateTweener_[type] = &orderTimers_->DelayedCall(
        delay, [this, type] { ProductOrderExitCoolingState(type); }, this);
}

// Moves the deadline to the present tick, so the strict comparison in IsProductOrderInCoolingState
// already reads as finished when the new orders are created.
void DataPlayer::ProductOrderExitCoolingState(ProductOrderType type) {
    userData().dicOrderCoolEndTicks[type] = PlayerTime::NowTicks();
    CreateNoticeBoardProductOrders(type);
}

// Resumes from the saved deadline: a wait still running gets a timer for its remainder, and one
// that ran out in the meantime is finished here, including its new orders.
void DataPlayer::InitCoolingProductOrders(ProductOrderType type) {
    if (IsProductOrderInCoolingState(type)) {
        SetProductOrderExitCoolingTimer(type, GetLeftCoolingTime(type));
    } else {
        ProductOrderExitCoolingState(type);
    }
}

// Unlike GetCoolingCountDownTicks, this ignores the flash buff, because it feeds the timer. The
// division is done in double and narrowed last, which keeps fractions of a second.
float DataPlayer::GetLeftCoolingTime(ProductOrderType type) const {
    const auto* deadline = userData().dicOrderCoolEndTicks.Get(type);
    std::int64_t left = deadline ? *deadline - PlayerTime::NowTicks() : 0;
    return left > 0 ? float(double(left) / double(PlayerTime::kTicksPerSecond)) : 0.0f;
}

std::int64_t DataPlayer::GetCoolingCountDownTicks(ProductOrderType type) const {
    if (type == ProductOrderType::Normal && IsFlashOrderBuffActive()) return 0;
    const auto* deadline = userData().dicOrderCoolEndTicks.Get(type);
    std::int64_t left = deadline ? *deadline - PlayerTime::NowTicks() : 0;
    return left > 0 ? left : 0;
}

// Whole seconds, rounded down: 1.9 seconds left reads as 1, and the last fraction of a second as
// 0.
int DataPlayer::GetCoolingCountDownSecond(ProductOrderType type) const {
    return int(GetCoolingCountDownTicks(type) / PlayerTime::kTicksPerSecond);
}

// The price comes from the order table by remaining seconds; without the table or a matching row
// it is 0.
int DataPlayer::GetDiamondCount2EndCooling(int seconds) const {
    const auto* orders = PlayerServices::Module<DataOrder>();
    const auto* row = orders ? orders->GetOrderGamDataByRemainTime(seconds) : nullptr;
    return row ? row->Gem() : 0;
}

void DataPlayer::JumpCoolingtimeByDiamond(ProductOrderType type) {
    int seconds = int(GetCoolingCountDownTicks(type) / PlayerTime::kTicksPerSecond);
    // During the last fraction of a second the count is already 0, so no diamonds are asked for
    // and the timer finishes the wait.
    if (seconds <= 0) return;
    TryCostDiamond(
        GetDiamondCount2EndCooling(seconds), "productOrderCD",
        [this, type] {
            if (auto* tracking = PlayerServices::Track()) tracking->OrderCDDiamondEvent(userData().stageId);
            ProductOrderExitCoolingState(type);
        },
        nullptr);
}

void DataPlayer::JumpCoolingtimeByAd(ProductOrderType type) {
    std::string placement = GetRefreshOrderAdId();
    WatchAd(
        placement, "OrderJumpCoolingTime",
        [this, type, placement](EnumWatchAdType kind) {
            auto* tracking = PlayerServices::Track();
            // The ad reward is tracked for a real ad alone, while the cool-down event and the end
            // of the wait follow for whichever kind is reported.
            if (tracking && kind == EnumWatchAdType::RealAd) tracking->AdRewardEvent(placement);
            if (tracking) tracking->OrderCDAdEvent(userData().stageId);
            ProductOrderExitCoolingState(type);
        },
        nullptr, "订单，广告刷新");
}

std::string DataPlayer::GetRefreshOrderAdId() const {
    return ConfigKeys::kOrderRefreshOrderPlacement.Get(PlayerServices::Config());
}

}  // namespace Varnok
