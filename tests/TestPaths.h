#pragma once
// Where the tests find the project's sources (tables, scenes, skeletons) and the build's outputs
// (baked data, the tools, scratch folders). The two paths live in one generated source, so that
// the test sources themselves compile the same in every checkout.
#include <filesystem>

namespace varnok::test {

const std::filesystem::path& SourceDir();
const std::filesystem::path& BinaryDir();

}  // namespace varnok::test
