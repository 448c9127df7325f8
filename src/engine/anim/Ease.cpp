/*
 * Maps eased progress from linear progress and turns the ease names of data files into curves.
 * Evaluate settles both ends itself and passes Curve only what lies strictly between 0 and 1.
 * ParseEase is a separate lookup that shares nothing with them but the enum.
 */
#include "engine/anim/Ease.h"

#include <cmath>
#include <utility>

namespace engine {
namespace {

// The overshoot of the back curves: about 10% past the target.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

float Curve(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        // The halves meet at t = 0.5: there u is -1, both roots are 0 and either formula gives
        // 0.5.
        case Ease::InOutCirc: {
            if (t < 0.5f) return (1 - std::sqrt(1 - 4 * t * t)) / 2;
            float u = 2 * t - 2;
            return (std::sqrt(1 - u * u) + 1) / 2;
        }
        case Ease::InBack:
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            // At t = 0.25 this gives about -0.1: the curve dips below the start before it rises.
            if (t < 0.5f) return (2 * t) * (2 * t) * ((kBackInOut + 1) * 2 * t - kBackInOut) / 2;
            float u = 2 * t - 2;
            return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
        }
        // The jump to 1 comes from Evaluate, which never gets here with t at 1.
        case Ease::Step:
            return 0;
    }
    return t;
}

}  // namespace

// Clamps t, not the result: the back curves still leave 0..1 on the way.
float Evaluate(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return Curve(ease, t);
}

std::optional<Ease> ParseEase(std::string_view name) {
    static const std::pair<std::string_view, Ease> names[] = {
        {"linear", Ease::Linear},   {"step", Ease::Step},           {"in", Ease::InQuad},
        {"out", Ease::OutQuad},     {"inout", Ease::InOutQuad},     {"quadin", Ease::InQuad},
        {"quadout", Ease::OutQuad}, {"quadinout", Ease::InOutQuad}, {"circin", Ease::InCirc},
        {"circout", Ease::OutCirc}, {"circinout", Ease::InOutCirc}, {"backin", Ease::InBack},
        {"backout", Ease::OutBack}, {"backinout", Ease::InOutBack},
    };
    // The match is exact and case-sensitive.
    for (auto& [text, ease] : names)
        if (text == name) return ease;
    return std::nullopt;
}

}  // namespace engine
