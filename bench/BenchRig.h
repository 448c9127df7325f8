#pragma once
// The rig the benchmarks animate: shaped like a cat of the game, with a working loop and its events.

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/anim/SkeletonData.h"

namespace bench {

// A cat-like rig: ten bones in a chain and a fan, one slot each, a 0.5-second work loop with
// keys on most bones and four events.
inline std::shared_ptr<const engine::SkeletonData> CatRig() {
    std::string xml = R"(<skeleton name="bench" atlas="Bench"><bone name="root"/>)";
    const char* bones[] = {"body", "head", "ear", "tail", "legBack", "legFront", "armBack", "armFront", "hand"};
    const char* parents[] = {"root", "body", "head", "body", "body", "body", "body", "body", "armFront"};
    for (int i = 0; i < 9; ++i)
        xml += std::string(R"(<bone name=")") + bones[i] + R"(" parent=")" + parents[i] + R"(" y="10"/>)";
    xml += R"(<slot name="root" bone="root" attachment="part"/>)";
    for (auto* b : bones) xml += std::string(R"(<slot name=")") + b + R"(" bone=")" + b + R"(" attachment="part"/>)";
    xml += R"(<animation name="work" duration="0.5">)";
    for (int i = 0; i < 8; ++i)
        xml +=
            std::string(R"(<bone name=")") + bones[i] +
            R"("><rotate>0:0 0.2:-30:out 0.28:15 0.5:0</rotate><translate>0:0,0 0.25:0,3:inout 0.5:0,0</translate></bone>)";
    xml += R"(<event time="0.1" name="take"/><event time="0.28" name="chengpin" int="5"/>)";
    xml += R"(<event time="0.4" name="put"/><event time="0.45" name="daizi"/></animation></skeleton>)";
    auto load = engine::SkeletonData::Parse(xml, "bench.xml");
    if (!load.data) std::abort();
    return load.data;
}

}  // namespace bench
