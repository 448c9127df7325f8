#pragma once
// The logical screen that layouts are drawn on, and the world's scale on it.

#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

/// The portrait canvas: 750 x 1560 logical pixels, y up, scaled uniformly to fit the output.
struct Canvas {
    static constexpr float kWidth = 750;
    static constexpr float kHeight = 1560;
    /// Canvas pixels per world unit at the camera's default zoom.
    static constexpr float kPixelsPerUnit = 100;

    /// Output pixels per canvas pixel for an output of that size.
    static float Scale(Vec2 output) { return std::min(output.x / kWidth, output.y / kHeight); }
};

}  // namespace engine
