// Every skeleton under assets/skeletons/ loads and draws only sprites that its baked atlas holds, and the
// machines' animations carry what the production logic pays on.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "engine/anim/SkeletonData.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

fs::path SkeletonDir() {
    return varnok::test::SourceDir() / "assets" / "skeletons";
}

std::vector<fs::path> SkeletonFiles() {
    std::vector<fs::path> files;
    for (auto& entry : fs::directory_iterator(SkeletonDir()))
        if (entry.path().extension() == ".xml") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// The sprite names of one baked atlas index, read once per atlas.
const std::set<std::string>& AtlasSprites(const std::string& atlas) {
    static std::map<std::string, std::set<std::string>> cache;
    auto [it, fresh] = cache.try_emplace(atlas);
    if (fresh) {
        std::ifstream in(varnok::test::BinaryDir() / "data" / "art" / (atlas + ".atlas"));
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line[0] != '#') it->second.insert(line.substr(0, line.find('\t')));
    }
    return it->second;
}

bool AnySkinHas(const SkeletonData& data, int slot, const std::string& name) {
    return std::any_of(data.skins.begin(), data.skins.end(),
                       [&](const Skin& skin) { return skin.Find(slot, name) != nullptr; });
}

// Every sprite the skeleton can show: skin attachments, and attachment names that no skin defines (those
// are sprite names themselves) in the setup pose and in animation keys.
std::set<std::string> SpritesShown(const SkeletonData& data) {
    std::set<std::string> sprites;
    for (const Skin& skin : data.skins)
        for (const auto& entry : skin.Entries()) sprites.insert(entry.attachment.sprite);
    auto bare = [&](int slot, const std::string& name) {
        if (!name.empty() && !AnySkinHas(data, slot, name)) sprites.insert(name);
    };
    for (std::size_t i = 0; i < data.slots.size(); ++i) bare(int(i), data.slots[i].attachment);
    for (const Animation& a : data.animations)
        for (const SlotTimeline& tl : a.slots)
            for (const auto& key : tl.attachment) bare(tl.slot, key.value);
    return sprites;
}

std::vector<std::string> EventNames(const Animation& a) {
    std::vector<std::string> names;
    for (const auto& e : a.events) names.push_back(e.event.name);
    return names;
}

// The machine logic's name rule: state and colour joined by "-", else the state's "-rad" fallback.
const Animation* MachineAnimation(const SkeletonData& data, const std::string& state, const std::string& colour) {
    if (const Animation* a = data.FindAnimation(state + "-" + colour)) return a;
    return data.FindAnimation(state + "-rad");
}

}  // namespace

TEST(SkeletonAssets, LoadAndShowOnlyBakedSprites) {
    auto files = SkeletonFiles();
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        SkeletonLoad load = SkeletonData::Load(file);
        ASSERT_TRUE(load.data) << load.error;
        const SkeletonData& data = *load.data;
        EXPECT_EQ(data.name, file.stem().string()) << "a skeleton is named after its file";
        const auto& atlas = AtlasSprites(data.atlas);
        ASSERT_FALSE(atlas.empty()) << "no baked atlas " << data.atlas;
        for (const std::string& sprite : SpritesShown(data)) EXPECT_TRUE(atlas.count(sprite)) << sprite;
        EXPECT_FALSE(data.animations.empty());
    }
}

TEST(SkeletonAssets, MachinesTakePayAndPutInOrder) {
    int machines = 0;
    for (const fs::path& file : SkeletonFiles()) {
        if (file.stem().string().rfind("machine_", 0) != 0) continue;
        ++machines;
        SCOPED_TRACE(file.filename().string());
        SkeletonLoad load = SkeletonData::Load(file);
        ASSERT_TRUE(load.data) << load.error;
        const SkeletonData& data = *load.data;
        EXPECT_GE(data.FindSlot("caidai"), 0);
        ASSERT_TRUE(data.FindSkin("mao/mao_01"));
        for (int fish = 1; fish <= 21; ++fish) EXPECT_TRUE(data.FindSkin("yu/icon_fish_" + std::to_string(fish)));
        for (const char* colour : {"yellow", "blue", "red", "rad"}) {
            SCOPED_TRACE(colour);
            for (const char* state : {"sleep", "worksleep"}) EXPECT_TRUE(MachineAnimation(data, state, colour));
            const Animation* work = MachineAnimation(data, "work", colour);
            const Animation* over = MachineAnimation(data, "over", colour);
            ASSERT_TRUE(work && over);
            // One good per pass: taken and paid for in work, handed over in over, so that a full output
            // keeps the machine waiting with the good in hand.
            std::vector<std::string> events = EventNames(*work);
            auto take = std::find(events.begin(), events.end(), "take");
            auto pay = std::find(events.begin(), events.end(), "chengpin");
            EXPECT_TRUE(take != events.end() && pay != events.end() && take < pay);
            EXPECT_EQ(std::count(events.begin(), events.end(), "put"), 0);
            EXPECT_EQ(EventNames(*over), std::vector<std::string>{"put"});
            // The game scales the speed so that one work pass and one over pass last the cycle time.
            EXPECT_NEAR(work->duration, 1.0f, 0.1f);
            EXPECT_NEAR(over->duration, 0.4f, 0.05f);
        }
    }
    EXPECT_EQ(machines, 12) << "four kinds, three looks each";
}
