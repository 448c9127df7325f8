#pragma once
// Easing curves shared by tweens, skeleton keys and animator clips.

#include <optional>
#include <string_view>

namespace engine {

/// How progress 0..1 maps to the value's share 0..1. Step holds the start value until the end.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    Step,
};

/// The curve at t in 0..1; every curve gives exactly 0 at 0 and exactly 1 at 1.
float Evaluate(Ease ease, float t);

/// Parses the names used in data files: linear, step, in, out, inout (quadratic), circin, circout, circinout,
/// backin, backout, backinout; quadin, quadout, quadinout are accepted too.
std::optional<Ease> ParseEase(std::string_view name);

/// Linear interpolation that lands exactly on `to` at t = 1 and on `from` at t = 0.
inline float Lerp(float from, float to, float t) {
    if (t == 1) return to;
    if (t == 0) return from;
    return from + (to - from) * t;
}

}  // namespace engine
