#pragma once
// What the cache tests share: a resource folder to fill, and pages that decode without files.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/world/Image.h"
#include "services/ServiceTestSupport.h"

namespace Varnok::testing {

/// Decodes every page as a blank 8 x 4 picture, or fails for the files named in `failing`.
struct BlankPages : engine::IImageDecoder {
    bool Decode(const std::filesystem::path& file, engine::Image& out, std::string& error) override {
        for (const auto& name : failing)
            if (file.filename() == name) {
                error = "not a picture";
                return false;
            }
        out.width = 8;
        out.height = 4;
        out.rgba.assign(8 * 4 * 4, 0);
        return true;
    }
    std::vector<std::string> failing;
};

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

/// One index line of a sprite on page 0.
inline std::string AtlasLine(const std::string& sprite) {
    return sprite + "\t0\t0\t0\t4\t4\t4\t4\t0.5\t0.5\t0\t0\t0\t0\t1\n";
}

}  // namespace Varnok::testing
