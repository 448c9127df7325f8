/*
 * Plays a one-bone animation on a node under a canvas and checks what is drawn. The skeleton is
 * parsed from XML, its state is advanced through the node tree, and the UI system then refreshes
 * and draws it into a list. That order matters: the event must fire during the update alone,
 * before any drawing, and the drawn position reflects the pose reached by then.
 */
#include "engine/ui/SkeletonGraphic.h"

#include <gtest/gtest.h>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

TEST(SkeletonGraphic, DrawsTheNodesSkeletonInTheCanvasAndAnimatesUndrawn) {
    auto load = SkeletonData::Parse(R"(<skeleton name="box" atlas="Shop">
        <bone name="root"/><bone name="lid" parent="root" y="40"/>
        <slot name="lid" bone="lid" attachment="lid"/>
        <skin name="default"><attachment slot="lid" name="lid" sprite="lid"/></skin>
        <animation name="open" duration="1"><bone name="lid"><translate>0:0,0 1:0,100</translate></bone>
        <event time="0.5" name="burst"/></animation></skeleton>)",
                                    "box.xml");
    ASSERT_TRUE(load.data) << load.error;
    Sprite lid;
    lid.size = {60, 20};
    lid.textureSize = {64, 64};
    lid.region = {0, 0, 60, 20};

    Node root("UI");
    auto& canvas = root.Add<ui::Canvas>();
    ui::UiSystem ui;
    ui.AddCanvas(canvas);
    ui.SetOutput({750, 1560});
    Node& box = root.AddChild("box");
    box.Add<ui::RectTransform>();
    // Every sprite name resolves to the local lid, which is handed out by address and so must
    // outlive the renderer.
    auto& skeleton = box.Add<SkeletonRenderer>(load.data, [&](std::string_view) { return &lid; });
    box.Add<ui::SkeletonGraphic>();
    int bursts = 0;
    // Set before the tree is updated, as the burst at 0.5 s is passed within the single step of
    // 0.6 s.
    skeleton.State().listeners.event = [&](TrackEntry&, const EventData&) { ++bursts; };
    skeleton.State().SetAnimation(0, "open", false);

    root.UpdateTree(0.6f);  // never drawn, still animated
    EXPECT_EQ(bursts, 1);

    DrawList list;
    ui.Refresh();
    ui.Draw(list, nullptr);
    // A quad is two triangles of three indices each.
    ASSERT_EQ(list.indices.size(), 6u) << "one quad for the lid";
    // Output pixels run downwards, so the highest edge has the smallest y, and the search starts
    // from a value larger than any on the screen.
    float top = 1e9f;
    for (const auto& v : list.vertices) top = std::min(top, v.position.y);
    // The box sits in the middle of the canvas (y 780 in output pixels, down); the lid has risen
    // 40 + 60 pixels above it, and is 20 tall around its bone.
    EXPECT_NEAR(top, 780 - 100 - 10, 1.5);
}
