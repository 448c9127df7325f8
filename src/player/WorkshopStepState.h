#pragma once
// The states a construction step of the workshop can be read in.

#include <cstdint>

namespace Varnok {

/// A construction step's state, derived on every read from the construction list, the stage and the clock.
enum class WorkshopStepState : std::int32_t {
    Hide = 0,
    Lock = 1,
    WaitCondition = 2,
    Building = 3,
    BuildingEnd = 4,
    Completed = 5,
};

}  // namespace Varnok
