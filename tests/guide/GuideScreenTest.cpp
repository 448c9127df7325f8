// Which node of a scene object the tutorial's hole goes round.

#include <gtest/gtest.h>

#include "engine/world/BoxCollider.h"
#include "engine/world/Node.h"
#include "guide/GuideScreen.h"

using namespace Varnok;

TEST(GuideScreen, TheHoleGoesRoundWhatTakesTheTap) {
    // A building and its bubble share one anchor; the bubble's art and collider sit on a child
    // drawn well to the side of it.
    engine::Node bubble("workshopInstallBubble");
    engine::Node& root = bubble.AddChild("Root");
    root.SetPosition(engine::Vec2{7.6f, 4.9f});
    root.AddChild("Install").AddChild("band").Add<engine::BoxCollider>();  // deeper: not the first found
    root.Add<engine::BoxCollider>(engine::Vec2{2.8f, 1.9f});
    EXPECT_EQ(&GuideScreen::TapArea(bubble), &root);

    // An object that takes its taps itself stays the target.
    engine::Node machine("machine");
    machine.Add<engine::BoxCollider>();
    machine.AddChild("skin").Add<engine::BoxCollider>();
    EXPECT_EQ(&GuideScreen::TapArea(machine), &machine);

    // Without any collider the object is pointed at where it stands.
    engine::Node plain("plain");
    plain.AddChild("sprite");
    EXPECT_EQ(&GuideScreen::TapArea(plain), &plain);
}
