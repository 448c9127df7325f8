// Deadlines through a clock that is moved back: the time each one had left is kept.

#include <string>

#include "engine/core/Log.h"
#include "player/DataPlayer.h"
#include "player/PlayerTime.h"

namespace Varnok {

namespace {

// The named stamp of the latest clock reading the game has seen; short enough to need no allocation.
const std::string kClockSeenKey = "clock_seen";

// Moves every stamp that lies ahead of now back by `ticks`.
template <class Map>
void MoveBack(Map& stamps, std::int64_t now, std::int64_t ticks) {
    for (auto& [key, stamp] : stamps)
        if (stamp > now) stamp -= ticks;
}

}  // namespace

void DataPlayer::FollowClock() {
    const std::int64_t now = PlayerTime::NowTicks();
    const std::int64_t* seen = userData_->dicEvent2Ticks.Get(kClockSeenKey);
    const std::int64_t back = seen ? *seen - now : 0;
    if (seen && back == 0) return;
    if (back > PlayerTime::kTicksPerSecond) {
        // Deadlines are stamps of the clock: one moved back, or a time zone further west, would
        // make every countdown longer by the jump, up to a year for a year. Each keeps what it had
        // left, and what had ended stays ended.
        engine::Log::Warning("The clock went back by {0} s; the deadlines keep their time left.",
                             back / PlayerTime::kTicksPerSecond);
        MoveBack(userData_->dicEvent2Ticks, now, back);
        MoveBack(userData_->dicOrderCoolEndTicks, now, back);
        MoveBack(userData_->userAdCampaignBuffEndTicks, now, back);
        MoveBack(userData_->userAdBoosterLimitTicks, now, back);
        MoveBack(userData_->userAdBoosterBuffEndTicks, now, back);
    }
    userData_->dicEvent2Ticks.insert_or_assign(kClockSeenKey, now);
}

}  // namespace Varnok
