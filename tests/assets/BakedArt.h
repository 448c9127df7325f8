#pragma once
// The baked art as scenes and prefabs look it up in tests: every sprite name of the baked atlases and the
// skeletons of the source tree.

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "TestPaths.h"
#include "engine/anim/SkeletonData.h"
#include "engine/services/SceneFile.h"
#include "engine/world/Sprite.h"

namespace test_art {

using namespace engine;
namespace fs = std::filesystem;

inline std::string ReadBakedFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Sprite names of every baked atlas ("Atlas/name"), so that a scene naming a missing sprite fails to build.
class BakedArt {
public:
    BakedArt() {
        for (auto& entry : fs::directory_iterator(varnok::test::BinaryDir() / "data" / "art")) {
            if (entry.path().extension() != ".atlas") continue;
            std::istringstream lines(ReadBakedFile(entry.path()));
            for (std::string line; std::getline(lines, line);) {
                std::string name = line.substr(0, line.find('\t'));
                if (name.empty() || name[0] == '#') continue;
                std::string full = entry.path().stem().string() + "/" + name;
                sprites_[full].name = full;
            }
        }
        lookups.sprite = [this](std::string_view name) -> const Sprite* {
            auto it = sprites_.find(name);
            return it == sprites_.end() ? nullptr : &it->second;
        };
        lookups.skeleton = [this](std::string_view name) -> std::shared_ptr<const SkeletonData> {
            auto& data = skeletons_[std::string(name)];
            fs::path file = varnok::test::SourceDir() / "assets" / "skeletons" / (std::string(name) + ".xml");
            if (!data && fs::exists(file)) data = SkeletonData::Load(file).data;
            return data;
        };
    }
    SceneLookups lookups;

private:
    std::map<std::string, Sprite, std::less<>> sprites_;
    std::map<std::string, std::shared_ptr<const SkeletonData>> skeletons_;
};

inline const BakedArt& Art() {
    static BakedArt art;
    return art;
}

}  // namespace test_art
