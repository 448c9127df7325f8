#pragma once
// Events of the tutorial.

#include <cstdint>

#include "engine/services/Events.h"

namespace Varnok {

/// The tutorial group to start.
struct TriggerGuideEventArgs : engine::Event<TriggerGuideEventArgs> {
    std::int32_t GuideGroupId = 0;
};

/// A tutorial task reached its target.
struct GuideItemFinishEventArgs : engine::Event<GuideItemFinishEventArgs> {};

/// The main screen's tutorial is to re-check (declared; nothing fires or handles it).
struct UIMainGuideCheckEventArgs : engine::Event<UIMainGuideCheckEventArgs> {};

}  // namespace Varnok
