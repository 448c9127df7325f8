#pragma once
// A real open argument for every screen that can be shown on its own, for the driver's tour of
// the screens: each screen's owner registers one beside its screen.

#include <any>
#include <functional>
#include <map>

namespace Varnok {

class LevelControl;

class FormSamples {
public:
    /// Makes the argument of a screen for the running stage (`level` may be null).
    using Maker = std::function<std::any(LevelControl* level)>;
    /// How long the tour lets the screen run before it looks at it.
    struct Sample {
        Maker argument;
        float settleSeconds = 0.5f;
    };

    static bool Register(int formId, Maker maker, float settleSeconds = 0.5f) {
        All()[formId] = Sample{std::move(maker), settleSeconds};
        return true;
    }
    static std::map<int, Sample>& All() {
        static std::map<int, Sample> samples;
        return samples;
    }
};

}  // namespace Varnok
