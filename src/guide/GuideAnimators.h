#pragma once
// The tutorial forms' looping motions, built in code on the nodes their layouts name.

namespace engine {
class Animator;
class Node;
}  // namespace engine

namespace Varnok::GuideAnimators {

/// The pointing finger taps: it leans in to its fingertip, presses and eases back, every 1.2 s.
engine::Animator& Tap(engine::Node& hand);
/// The frame round the hole breathes between 100 and 106%, every 1.2 s.
engine::Animator& Pulse(engine::Node& frame);
/// A gentle float of 8 units up and down over 1.6 s, started `phase` seconds in.
engine::Animator& Float(engine::Node& node, float phase);
/// The guide cat breathes from 100 to 103% of its height over 1.6 s, about its feet.
engine::Animator& Breathe(engine::Node& cat);

}  // namespace Varnok::GuideAnimators
