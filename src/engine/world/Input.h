#pragma once
// Input as the window or the driver reports it, low enough for the interface to read.

#include <string>

#include "engine/core/Math.h"

namespace engine {

enum class PointerPhase { Down, Move, Up, Cancel };

/// One input happening, in output pixels with y down, as the window or the driver reports it.
struct InputEvent {
    enum class Kind { Pointer, Wheel, Text, Key, Resize, Quit, Minimised, Restored } kind = Kind::Pointer;
    PointerPhase phase = PointerPhase::Down;
    int pointer = 0;  // finger or mouse button index
    Vec2 position;
    float wheel = 0;       // notches, positive away from the user
    std::string text;      // typed text, or the key name for Key
    bool pressed = false;  // for Key
};

}  // namespace engine
