/*
 * Checks what SkeletonData makes of XML, once with the sound cat rig and once with a table of
 * broken documents. The first test follows names to indices and indices to records, as bones,
 * slots and skins refer to each other. The second compares whole error strings, so rewording a
 * parser message means changing its row here.
 */
#include "engine/anim/SkeletonData.h"

#include <gtest/gtest.h>

#include <string>

#include "CatRig.h"

using namespace engine;

TEST(SkeletonData, ReadsBonesSlotsSkinsAndAnimations) {
    auto data = testing_rig::Cat();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->name, "cat");
    EXPECT_EQ(data->atlas, "Cat");
    ASSERT_EQ(data->bones.size(), 10u);
    // Parents are stored as indices into the bone list, the same kind of number FindBone returns.
    EXPECT_EQ(data->bones[data->FindBone("hand")].parent, data->FindBone("armFront"));
    EXPECT_FLOAT_EQ(data->bones[data->FindBone("tail")].x, -20);
    ASSERT_EQ(data->slots.size(), 10u);
    // The alpha digits 80 are hexadecimal, which makes 128.
    EXPECT_EQ(data->slots[data->FindSlot("ear")].color, (Color{255, 255, 255, 128}));
    EXPECT_EQ(data->skins.size(), 3u);
    ASSERT_TRUE(data->DefaultSkin());
    EXPECT_FLOAT_EQ(data->DefaultSkin()->Find(data->FindSlot("head"), "cat/head")->y, 4);

    const Animation* work = data->FindAnimation("work");
    ASSERT_TRUE(work);
    EXPECT_FLOAT_EQ(work->duration, 0.5f);
    ASSERT_EQ(work->events.size(), 3u);
    EXPECT_EQ(work->events[1].event.name, "chengpin");
    // An animation lists just the bones it has keys for, so index 0 is armFront here and not the
    // skeleton's root.
    const auto& arm = work->bones[0].rotate;
    ASSERT_EQ(arm.size(), 4u);
    EXPECT_EQ(arm[1].ease, Ease::OutQuad);
    EXPECT_EQ(arm[2].ease, Ease::Linear);
    EXPECT_EQ(work->slots[0].attachment[1].value, "") << "an empty value hides the slot";
    // Key values are offsets from the setup pose: the head's own y of 40 is not in them.
    EXPECT_EQ(data->FindAnimation("over")->bones[0].translate[1].value, (Vec2{0, -4}));
}

TEST(SkeletonData, ErrorsNameFileAndLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"<skeleton>\n<bone name=\"root\"/>\n<bone name=\"a\" parent=\"b\"/>\n</skeleton>",
         "bad.xml:3: parent \"b\" must be a bone defined above"},
        {"<skeleton>\n<bone name=\"root\"/>\n<slot name=\"s\" bone=\"x\"/>\n</skeleton>",
         "bad.xml:3: unknown bone \"x\""},
        {"<skeleton>\n<bone name=\"root\"/>\n<animation name=\"a\" duration=\"1\">\n<bone name=\"root\">"
         "<rotate>0:0 0.5:x</rotate></bone></animation></skeleton>",
         "bad.xml:4: angle \"x\" is not a number"},
        {"<skeleton>\n<bone name=\"root\"/>\n<animation name=\"a\" duration=\"1\">\n<bone name=\"root\">\n"
         "<rotate>0:0 0.5:1:wobble</rotate></bone></animation></skeleton>",
         "bad.xml:5: unknown ease in key \"0.5:1:wobble\""},
        {"<skeleton>\n<bone name=\"root\"/>\n<animation name=\"a\" duration=\"1\">\n\n<bone name=\"root\">"
         "<rotate>0.5:0 0.2:1</rotate></bone></animation></skeleton>",
         "bad.xml:5: key times must rise: 0.2 comes after 0.5"},
        {"<skeleton>\n<bone name=\"root\"/>\n<animation name=\"a\" duration=\"1\">\n<event time=\"2\" name=\"e\"/>"
         "</animation></skeleton>",
         "bad.xml:4: event time 2 lies outside the animation's 1 seconds"},
        {"<skeleton>\n<bone name=\"root\"/>\n<bone name=\"b\"/>\n</skeleton>",
         "bad.xml:3: bone \"b\" needs a parent: only the first bone is the root"},
        {"<skeleton>\n<bone name=\"root\"/>\n<slot name=\"s\" bone=\"root\" color=\"red\"/>\n</skeleton>",
         "bad.xml:3: colour \"red\" is not RRGGBB or RRGGBBAA"},
        {"<skeleton>\n<bone name=\"root\"/>\n<bones/>\n</skeleton>", "bad.xml:3: unknown element <bones>"},
        {"<skeleton>\n<bone name=\"root\">\n</skeleton>", "bad.xml:3: Start-end tags mismatch"},
    };
    for (const Case& c : cases) {
        auto load = SkeletonData::Parse(c.text, "bad.xml");
        // EXPECT rather than ASSERT lets the remaining rows run after a failure, and the text
        // tells which row it was.
        EXPECT_FALSE(load.data) << c.text;
        EXPECT_EQ(load.error, c.error);
    }
    auto missing = SkeletonData::Load("no/such/skeleton.xml");
    EXPECT_FALSE(missing.data);
    // A file that cannot be read has no line to point at, so the path stands alone.
    EXPECT_EQ(missing.error, "no/such/skeleton.xml: cannot be read");
}
