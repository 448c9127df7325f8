#pragma once
// The pointer as the scene's per-frame code polls it, and what the tutorial tells the scene.

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/world/Input.h"

namespace Varnok {

/// The pointer state of one frame, in output pixels with y down. The game feeds every pointer
/// and wheel event with whether it landed on the interface, and ends the frame after the update.
/// Pointer 0 is the mouse button; pointers 1 and up are touches.
class ScenePointer {
public:
    enum class TouchPhase { Began, Moved, Stationary, Ended };
    struct Touch {
        int pointer = 0;
        engine::Vec2 position;
        TouchPhase phase = TouchPhase::Began;
        bool beganOverUi = false;
    };
    /// The wheel axis per notch: one notch is a tenth of the axis.
    static constexpr float kAxisPerNotch = 0.1f;

    void Feed(const engine::InputEvent& event, bool overUi);
    /// Ends the frame: the down and up flags and the wheel clear, ended touches go, the others stand.
    void EndFrame(float unscaledDelta);

    bool ButtonDown() const { return mouse_.down; }
    bool Button() const { return mouse_.held; }
    bool ButtonUp() const { return mouse_.up; }
    engine::Vec2 Position() const { return mouse_.position; }
    float WheelAxis() const { return wheel_; }
    int TouchCount() const { return int(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_[std::size_t(index)]; }

    /// Whether a press that began this frame began over the interface: the first touch in its began
    /// phase over it, or with no touch the button going down over it.
    bool PressBeganOverUi() const;
    /// Whether the latest press of the primary pointer began over the interface.
    bool LastPressOverUi() const { return mouse_.downOverUi; }
    /// Seconds of unscaled time the frames have ended with, for tap timing.
    double Time() const { return time_; }

    /// The game's pointer; none outside the running game.
    static ScenePointer* Current() { return current_; }
    static void SetCurrent(ScenePointer* pointer) { current_ = pointer; }

private:
    struct Mouse {
        bool down = false, held = false, up = false, downOverUi = false;
        engine::Vec2 position;
    };
    Touch* FindTouch(int pointer);

    Mouse mouse_;
    std::vector<Touch> touches_;
    float wheel_ = 0;
    double time_ = 0;
    static inline ScenePointer* current_ = nullptr;
};

/// What the tutorial tells the scene: whether a step runs and the running step's function
/// number. The tutorial sets the two readers; unset, no step runs.
struct SceneGuide {
    static inline std::function<bool()> isGuiding;
    static inline std::function<int()> funcId;
    /// The function number of steps that let the scene's tap targets take taps.
    static constexpr int kTapFunction = 9;

    static bool IsGuiding() { return isGuiding && isGuiding(); }
    static int FuncId() { return funcId ? funcId() : 0; }
};

}  // namespace Varnok
