#pragma once
// The checksum that resource version lists and downloads are checked with.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace engine {

/// CRC-32 (the zlib polynomial) of some bytes, continuing from `crc`.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);

/// Length and CRC-32 of a file, read in pieces; nothing when it cannot be read.
struct FileDigest {
    std::int64_t length = 0;
    std::uint32_t crc = 0;
};
std::optional<FileDigest> DigestFile(const std::filesystem::path& path);

}  // namespace engine
