#pragma once
// The open arguments of the tutorial's forms and task cells: what a step hands the pointer, hint,
// tip, flow-chart and drag forms, and the target count of a task cell.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/world/Node.h"
#include "framework/forms/FormArguments.h"

namespace Varnok {

class GuideData;

/// A pointer, hint or flow-chart step: the step row, the widget or scene object pointed at (may be
/// none), what runs when the form closes normally and what runs when it closes by its skip button.
struct UIGuideParam : PooledFormArgument<UIGuideParam> {
    engine::Ref<engine::Node> Target;
    const Varnok::GuideData* GuideData = nullptr;
    std::function<void()> CloseCallBack;
    std::function<void()> SkipCallBack;
};

/// A tip over a moving level object: the step row, the object the camera follows, what runs on
/// close, and an action kept with the argument for the step's own use.
struct UIGuideTipsParam : PooledFormArgument<UIGuideTipsParam> {
    const Varnok::GuideData* GuideData = nullptr;
    engine::Ref<engine::Node> Target;
    std::function<void()> CloseCallBack;
    std::function<void()> CheckAction;
};

/// A drag hint: the step row and what runs when it closes.
struct UIGuideDragParam : PooledFormArgument<UIGuideDragParam> {
    const Varnok::GuideData* GuideData = nullptr;
    std::function<void()> CloseCallBack;
};

/// A task cell under a tutorial bubble: the count to reach and the key of its description.
struct UIItemGuideParam : PooledFormArgument<UIItemGuideParam> {
    std::int32_t Value = 0;
    std::string Des;
};

}  // namespace Varnok
