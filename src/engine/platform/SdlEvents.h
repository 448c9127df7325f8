#pragma once
// Turns SDL's events into the game's input events.

#include <SDL.h>

#include <vector>

#include "engine/services/Platform.h"

namespace engine {

/// Translates window events. Positions leave in output pixels (y down): window coordinates are
/// scaled by the pixel density. The mouse is finger 0; touch fingers take 1, 2 ... while down.
/// Mouse events that SDL makes up from touches, and the reverse, are dropped as duplicates.
class SdlEventTranslator {
public:
    /// The window's size in its own coordinates and in pixels.
    void SetMetrics(Vec2 windowSize, Vec2 pixelSize);
    Vec2 PixelSize() const { return pixels_; }
    bool Minimised() const { return minimised_; }

    /// Appends what `event` means to `out` (nothing for events the game does not use).
    void Translate(const SDL_Event& event, std::vector<InputEvent>& out);

private:
    InputEvent Pointer(PointerPhase phase, int pointer, Vec2 windowPoint) const;
    int FingerSlot(SDL_FingerID finger, bool claim);

    Vec2 window_{1, 1}, pixels_{1, 1};
    struct Slot {
        SDL_FingerID finger = 0;
        bool used = false;
    };
    std::vector<Slot> fingers_;  // pointer i + 1 is fingers_[i] while it is used
    bool mouseDown_ = false;
    bool minimised_ = false;
};

}  // namespace engine
