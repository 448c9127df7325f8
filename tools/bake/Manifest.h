#pragma once
// The baker's memory of the last bake: each unit's inputs as they were and the outputs they gave.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Bake.h"

namespace bake {

/// How an input file looked when it was baked. Size and time decide quickly; the hash settles a touched file.
struct Stamp {
    std::uint64_t size = 0;
    std::int64_t mtime = 0;  // nanoseconds of the file clock
    std::uint32_t hash = 0;  // CRC32 of the content
};

/// One file the bake wrote, as the version list reports it.
struct OutputRecord {
    std::string path;  // relative to the out folder
    std::uint64_t size = 0;
    std::uint32_t crc = 0;
};

struct UnitRecord {
    std::map<std::string, Stamp> inputs;
    std::vector<OutputRecord> outputs;
};

/// Lives in the out folder; a different format number forgets every unit, so a new baker re-bakes all.
struct Manifest {
    static constexpr int kFormat = 2;
    std::map<std::string, UnitRecord> units;

    static Manifest Load(const fs::path& file);
    void Save(const fs::path& file) const;
};

/// Reads the size and time of a file; the hash is left for the caller to fill when it is needed.
Stamp StampOf(const fs::path& file);

}  // namespace bake
