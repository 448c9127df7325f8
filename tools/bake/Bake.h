#pragma once
// Shared pieces of the asset baker: its error type, what one unit of work is, and file utilities.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace bake {

namespace fs = std::filesystem;

/// Content that cannot work: printed as `file:line: reason`, and the bake exits with status 1.
class BakeError : public std::runtime_error {
public:
    BakeError(fs::path file, int line, const std::string& reason)
        : std::runtime_error(reason), file(std::move(file)), line(line) {}
    fs::path file;
    int line;
};

/// Where the baker reads and writes; paths of units are relative to these folders.
struct BakeContext {
    fs::path source;
    fs::path out;
    fs::path temp;       // scratch space, removed after the bake
    fs::path soundFont;  // instruments for scores
};

/// What baking a unit gave: the files it wrote, and a line for the log when there is something to say.
struct BakeResult {
    std::vector<std::string> outputs;  // relative to the out folder
    std::string summary;
};

/// One piece of work: its inputs are baked together, and any change to one re-bakes them all.
struct Unit {
    std::string key;                  // stable name in the manifest, e.g. "art/Ui" or "tables/Fish.tsv"
    std::vector<std::string> inputs;  // relative to the source folder, sorted
    // Writes the outputs and returns their paths.
    std::function<BakeResult(const BakeContext&, const Unit&)> bake;
};

std::string ReadFile(const fs::path& path);
void WriteFile(const fs::path& path, const std::string& bytes);
std::uint32_t Crc32(const std::string& bytes);
std::uint32_t Crc32File(const fs::path& path);
/// Path with forward slashes, as names in the manifest and the version list use.
std::string Generic(const fs::path& path);
/// 1-based line of a byte offset in a text.
int LineOf(const std::string& text, std::ptrdiff_t offset);

/// Runs a program with an argument vector (no shell), its output going to `log`; returns the exit status.
int RunProgram(const std::vector<std::string>& argv, const fs::path& log);

}  // namespace bake
