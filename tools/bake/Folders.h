#pragma once
// Which baker handles which source folder.

#include <functional>
#include <string>
#include <vector>

#include "Bake.h"

namespace bake {

/// Splits one source folder into units. `files` are the folder's files relative to the source root, sorted.
using CollectUnits =
    std::function<void(const std::string& folder, const std::vector<std::string>& files, std::vector<Unit>& units)>;

struct FolderBaker {
    std::string folder;  // top-level folder under the source root
    CollectUnits collect;
};

/// The one place where a folder gets its baker; a folder not listed here is not baked.
const std::vector<FolderBaker>& FolderBakers();

/// Every unit of the source tree, in a stable order.
std::vector<Unit> CollectAllUnits(const fs::path& source);

/// Bakers that the folder table points to.
BakeResult CopyFile(const BakeContext& ctx, const Unit& unit);
BakeResult BakeAtlas(const BakeContext& ctx, const Unit& unit);
BakeResult BakeScore(const BakeContext& ctx, const Unit& unit);
/// tables/<Name>.txt read with the row class of that name, written as tables/<Name>.bytes.
BakeResult BakeTable(const BakeContext& ctx, const Unit& unit);

}  // namespace bake
