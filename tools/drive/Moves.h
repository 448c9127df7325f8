#pragma once
// Moves that both the autoplay and the monkey make: knowing the main screen when it is in front,
// and finding the way back to it as a player would, by the screens' own buttons.

#include <functional>
#include <optional>
#include <string>

#include "Hand.h"

namespace drive {

/// The screens that are part of the main screen rather than in front of it.
bool IsMainLayer(const std::string& form);
/// The main screen is in front: its dock takes taps, or nothing but its own layers shows.
bool AtMain(const Screen& screen);
/// The live button that closes the topmost screen: its close or back button, a tap beside a
/// pop-up, or else its plain (not advertised) answer. Null when it has none.
const SeenWidget* WayBack(const Screen& screen);
/// A canvas point where no live widget lies, where a press reaches no button; none when the
/// buttons cover the whole canvas.
std::optional<engine::Vec2> QuietSpot(const Screen& screen);
/// Whether a widget offers a rewarded advert (its name, or an advert icon under it).
bool IsAdvert(const Screen& screen, const SeenWidget& widget);

/// Closes screens until the main one is in front, waiting for those that close on their own (the
/// tutorial's input blocker too); a screen with no way back is pressed beside every button, as a
/// bubble that closes at any press.
/// Returns false when it is not back within `taps` taps and as many seconds; `stuck` then names
/// what was in front. Given `leave`, it also stops, untouched and returning false, at a screen for
/// which `leave` holds.
bool GoHome(Hand& hand, int taps, std::string* stuck = nullptr,
            const std::function<bool(const Screen&)>& leave = nullptr);

}  // namespace drive
