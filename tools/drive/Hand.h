#pragma once
// What a player can do with the game: look at the screen, tap, drag, turn the wheel, press a key
// and let time pass. The driver gives its autoplay and monkey nothing else to act through.

#include <string>

#include "Screen.h"

namespace Varnok {
class UserData;
}

namespace drive {

class Hand {
public:
    virtual ~Hand() = default;

    /// Lays the frame out and looks at it. No pixels are filled: see Draw.
    virtual Screen Look() = 0;
    /// Fills the frame's pixels as a window would show them.
    virtual void Draw() {}
    /// A press and a release through the hit test, then a frame; false, and nothing pressed,
    /// when the target is hidden or covered.
    virtual bool Tap(const SeenWidget& widget) = 0;
    virtual bool Tap(const SeenObject& object) = 0;
    /// A tap at a canvas point (750 x 1560, y up), whatever lies there.
    virtual void TapAt(engine::Vec2 canvas) = 0;
    /// Presses at one canvas point, moves to the other over 12 frames, releases.
    virtual void Drag(engine::Vec2 from, engine::Vec2 to) = 0;
    virtual void Wheel(float notches) = 0;
    /// A key press and release, by the key's name ("Escape").
    virtual void Key(const std::string& name) = 0;
    /// Runs the game for this long.
    virtual void Wait(double seconds) = 0;
    /// Quits the game, moves the clock on and starts it again from its save, up to the stage.
    virtual void Away(double seconds) = 0;
    /// Whether the game has asked to end.
    virtual bool Quit() const = 0;
    /// Game seconds since the hand started.
    virtual double Seconds() const = 0;
    /// The player record, for measuring and checking only; null before the data modules load.
    virtual const Varnok::UserData* Record() const = 0;
};

}  // namespace drive
