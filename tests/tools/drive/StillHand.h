#pragma once
// A hand for tests of the driver's players: a game that shows nothing, where a tap lands (or not,
// as `tapsLand` says) without doing anything and time passes only by waiting. A test overrides
// what its game does beyond that.

#include <string>

#include "Hand.h"

namespace drive::test {

class StillHand : public Hand {
public:
    bool tapsLand = true;
    double seconds = 0;
    const Varnok::UserData* record = nullptr;

    Screen Look() override { return {}; }
    bool Tap(const SeenWidget&) override { return tapsLand; }
    bool Tap(const SeenObject&) override { return tapsLand; }
    void TapAt(engine::Vec2) override {}
    void Drag(engine::Vec2, engine::Vec2) override {}
    void Wheel(float) override {}
    void Key(const std::string&) override {}
    void Wait(double s) override { seconds += s; }
    void Away(double) override {}
    bool Quit() const override { return false; }
    double Seconds() const override { return seconds; }
    const Varnok::UserData* Record() const override { return record; }
};

}  // namespace drive::test
