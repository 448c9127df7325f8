#pragma once
// Events of the fish farm: cats hired, ponds opened and fish growing.

#include <cstdint>

#include "engine/services/Events.h"

namespace Varnok {

/// A catching cat was hired; the number of catching cats now.
struct CreatFishingCatEventArgs : engine::Event<CreatFishingCatEventArgs> {
    std::int32_t Index = 0;
};

/// A feeding cat was hired; the number of feeding cats now.
struct CreatFeedCatEventArgs : engine::Event<CreatFeedCatEventArgs> {
    std::int32_t Index = 0;
};

/// A pond was just bought.
struct OpenFishpondEventArgs : engine::Event<OpenFishpondEventArgs> {
    std::int32_t FishpondId = 0;
};

/// The feeding cats are to be re-assigned.
struct CheckFeedFishEventArgs : engine::Event<CheckFeedFishEventArgs> {};

/// A fish became adult and can be caught.
struct FishAdultEventArgs : engine::Event<FishAdultEventArgs> {};

/// The fish-farm form is to redraw.
struct FreshFishFarmUIEventArgs : engine::Event<FreshFishFarmUIEventArgs> {};

}  // namespace Varnok
