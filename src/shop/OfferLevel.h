#pragma once
// The offers' step of a level entry: the piggy bank and the ad boosters with their timers.

namespace Varnok::OfferLevel {

/// Fills the level's activity slot; the game calls it once at start.
void Install();

}  // namespace Varnok::OfferLevel
