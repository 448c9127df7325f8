/*
 * Supplies the skeleton tests with one shared rig, written as XML text and parsed on demand. The
 * text goes through the same parser that the data tests check, so a mistake in it shows up as a
 * parse error. Tests compute quad positions, draw order and key values from its numbers, so a
 * changed offset, slot order or key time has to be followed there.
 */
#pragma once
// A small cat rig for the skeleton tests: ten bones, ten slots, three skins and a few animations.

#include <memory>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/anim/SkeletonData.h"

namespace testing_rig {

// Bones must come after their parent, and slots are listed back to front. Names such as cat/tail
// that no skin defines stand for the sprite itself. A key reads time:value, with an optional ease
// for the way into it: 0.2:-60:out eases from 0 to -60 degrees.
inline constexpr std::string_view kCat = R"(<skeleton name="cat" atlas="Cat">
  <bone name="root"/>
  <bone name="body" parent="root" y="20"/>
  <bone name="head" parent="body" y="40"/>
  <bone name="ear" parent="head" x="10" y="20"/>
  <bone name="tail" parent="body" x="-20" y="5"/>
  <bone name="legBack" parent="body" x="-10"/>
  <bone name="legFront" parent="body" x="10"/>
  <bone name="armBack" parent="body" x="-12" y="20"/>
  <bone name="armFront" parent="body" x="12" y="20"/>
  <bone name="hand" parent="armFront" y="-15"/>
  <slot name="tail" bone="tail" attachment="cat/tail"/>
  <slot name="legBack" bone="legBack" attachment="cat/leg"/>
  <slot name="legFront" bone="legFront" attachment="cat/leg"/>
  <slot name="armBack" bone="armBack" attachment="cat/arm"/>
  <slot name="body" bone="body" attachment="cat/body"/>
  <slot name="head" bone="head" attachment="cat/head"/>
  <slot name="ear" bone="ear" attachment="cat/ear" color="FFFFFF80"/>
  <slot name="armFront" bone="armFront" attachment="cat/arm"/>
  <slot name="goods" bone="hand"/>
  <slot name="caidai" bone="body"/>
  <skin name="default">
    <attachment slot="body" name="cat/body" sprite="cat/body_plain"/>
    <attachment slot="head" name="cat/head" sprite="cat/head_plain" y="4"/>
  </skin>
  <skin name="mao/mao_01">
    <attachment slot="body" name="cat/body" sprite="cat/body_stripes"/>
  </skin>
  <skin name="yu/fish_03">
    <attachment slot="goods" name="goods" sprite="fish/fish_03" scale="0.5"/>
  </skin>
  <animation name="idle" duration="1.6">
    <bone name="tail"><rotate>0:0 0.8:10:inout 1.6:0</rotate></bone>
    <bone name="body"><scale>0:1,1 0.8:1,1.03:inout 1.6:1,1</scale></bone>
  </animation>
  <animation name="work" duration="0.5">
    <bone name="armFront"><rotate>0:0 0.2:-60:out 0.28:30 0.5:0</rotate></bone>
    <slot name="goods"><attachment>0:goods 0.4:</attachment></slot>
    <event time="0.1" name="take"/>
    <event time="0.28" name="chengpin" int="3" float="1.5" string="coin"/>
    <event time="0.4" name="put"/>
  </animation>
  <animation name="over" duration="0.3">
    <bone name="head"><translate>0:0,0 0.15:0,-4 0.3:0,0</translate></bone>
    <draworder time="0.15">tail legBack legFront armBack armFront body head ear goods caidai</draworder>
    <event time="0.3" name="done"/>
  </animation>
  <animation name="blink">
    <slot name="head"><color>0:FFFFFFFF 0.1:FFFFFF00 0.2:FFFFFFFF:step</color></slot>
    <event time="0.05" name="blink"/>
  </animation>
</skeleton>
)";

inline std::shared_ptr<const engine::SkeletonData> Cat() {
    auto load = engine::SkeletonData::Parse(kCat, "cat.xml");
    // An ASSERT cannot be used in a function that returns a value, so a failed parse is recorded
    // with its message and a null pointer goes back to the caller.
    EXPECT_TRUE(load.data) << load.error;
    return load.data;
}

}  // namespace testing_rig
