// Every entity prefab builds with the baked art and the game's skeletons, so the level can show it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "TestPaths.h"
#include "engine/anim/SkeletonData.h"
#include "engine/services/SceneFile.h"
#include "engine/world/Node.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so the failure shows up only in what the
// caller makes of the text.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(EntityPrefabsTest, EveryPrefabBuildsWithTheBakedArt) {
    // Only the presence of a name matters, so each sprite stays default-built. The transparent
    // std::less<> lets find take a string_view directly.
    std::map<std::string, engine::Sprite, std::less<>> sprites;
    for (const auto& entry : fs::directory_iterator(varnok::test::BinaryDir() / "data" / "art")) {
        if (entry.path().extension() != ".atlas") continue;
        std::istringstream lines(Read(entry.path()));
        for (std::string line; std::getline(lines, line);) {
            // The name ends at the first tab; without one, find gives npos and the whole line is
            // the name.
            std::string name = line.substr(0, line.find('\t'));
            if (!name.empty() && name[0] != '#') sprites[entry.path().stem().string() + "/" + name];
        }
    }
    engine::SceneLookups lookups;
    lookups.sprite = [&sprites](std::string_view name) -> const engine::Sprite* {
        auto it = sprites.find(name);
        return it == sprites.end() ? nullptr : &it->second;
    };
    lookups.skeleton = [](std::string_view name) {
        return engine::SkeletonData::Load(varnok::test::SourceDir() / "assets/skeletons" / (std::string(name) + ".xml"))
            .data;
    };
    int built = 0;
    for (const auto& entry : fs::directory_iterator(varnok::test::SourceDir() / "assets" / "entities")) {
        std::unique_ptr<engine::Node> root;
        // EXPECT lets the loop go on to the next prefab after a throw; root then stays null and is
        // not counted.
        EXPECT_NO_THROW(root = engine::BuildSceneTree(Read(entry.path()), entry.path().filename().string(), lookups))
            << entry.path().filename();
        built += root != nullptr;
    }
    // Without this floor an empty folder would pass, as the loop would check nothing.
    EXPECT_GE(built, 5);
}

}  // namespace
