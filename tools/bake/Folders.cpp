// The table of bakers per source folder, and the copy baker for folders whose byte form is their text.

#include "Folders.h"

#include <algorithm>

namespace bake {
namespace {

bool Hidden(const fs::path& relative) {
    for (const auto& part : relative)
        if (!part.empty() && part.string()[0] == '.') return true;
    return false;
}

// One unit per file, copied as it is.
void CollectCopies(const std::string&, const std::vector<std::string>& files, std::vector<Unit>& units) {
    for (const auto& file : files) units.push_back(Unit{file, {file}, CopyFile});
}

// One unit per atlas folder art/<Atlas>/, holding every file under it.
void CollectAtlases(const std::string& folder, const std::vector<std::string>& files, std::vector<Unit>& units) {
    for (const auto& file : files) {
        fs::path rel = fs::path(file).lexically_relative(folder);
        if (std::distance(rel.begin(), rel.end()) < 2) continue;  // a loose file belongs to no atlas
        std::string key = folder + "/" + rel.begin()->string();
        if (units.empty() || units.back().key != key) units.push_back(Unit{key, {}, BakeAtlas});
        units.back().inputs.push_back(file);
    }
}

// Scores become Ogg files; recorded sounds are copied.
void CollectAudio(const std::string&, const std::vector<std::string>& files, std::vector<Unit>& units) {
    for (const auto& file : files) {
        auto ext = fs::path(file).extension();
        if (ext == ".abc") units.push_back(Unit{file, {file}, BakeScore});
        if (ext == ".ogg" || ext == ".wav") units.push_back(Unit{file, {file}, CopyFile});
    }
}

// Table sources become byte tables; any other file in the folder is copied.
void CollectTables(const std::string&, const std::vector<std::string>& files, std::vector<Unit>& units) {
    for (const auto& file : files) {
        fs::path path(file);
        // Keyed by the output, so that a folder baked before tables had a byte form is baked anew.
        if (path.extension() == ".txt") {
            units.push_back(Unit{Generic(path.replace_extension(".bytes")), {file}, BakeTable});
        } else {
            units.push_back(Unit{file, {file}, CopyFile});
        }
    }
}

}  // namespace

const std::vector<FolderBaker>& FolderBakers() {
    static const std::vector<FolderBaker> bakers = {
        {"art", CollectAtlases},  {"audio", CollectAudio},      {"tables", CollectTables},  {"config", CollectCopies},
        {"text", CollectCopies},  {"skeletons", CollectCopies}, {"layouts", CollectCopies}, {"scenes", CollectCopies},
        {"fonts", CollectCopies}, {"entities", CollectCopies},
    };
    return bakers;
}

std::vector<Unit> CollectAllUnits(const fs::path& source) {
    std::vector<Unit> units;
    for (const auto& baker : FolderBakers()) {
        fs::path dir = source / baker.folder;
        if (!fs::is_directory(dir)) continue;
        std::vector<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            fs::path rel = entry.path().lexically_relative(source);
            if (entry.is_regular_file() && !Hidden(rel)) files.push_back(Generic(rel));
        }
        std::sort(files.begin(), files.end());
        baker.collect(baker.folder, files, units);
    }
    return units;
}

BakeResult CopyFile(const BakeContext& ctx, const Unit& unit) {
    const std::string& file = unit.inputs.front();
    fs::create_directories((ctx.out / file).parent_path());
    fs::copy_file(ctx.source / file, ctx.out / file, fs::copy_options::overwrite_existing);
    return {{file}, {}};
}

}  // namespace bake
