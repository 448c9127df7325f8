/*
 * Computes CRC-32 values over memory and files; DigestFile sends each buffer through Crc32 and
 * passes the running value along.
 */
#include "engine/services/Checksum.h"

#include <zlib.h>

#include <fstream>
#include <vector>

namespace engine {

std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
    // zlib takes lengths as uInt, so very large spans go in pieces.
    constexpr std::size_t kPiece = 1u << 30;
    while (!bytes.empty()) {
        std::size_t n = std::min(bytes.size(), kPiece);
        crc = static_cast<std::uint32_t>(::crc32(crc, bytes.data(), static_cast<uInt>(n)));
        bytes = bytes.subspan(n);
    }
    return crc;
}

std::optional<FileDigest> DigestFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    FileDigest digest;
    std::vector<std::uint8_t> buffer(64 * 1024);
    while (in) {
        in.read(reinterpret_cast<char*>(buffer.data()), static_cast<std::streamsize>(buffer.size()));
        // The last read is usually short and sets failbit, so gcount gives the real size: 150000
        // bytes come as 65536, 65536 and 18928.
        auto n = static_cast<std::size_t>(in.gcount());
        digest.crc = Crc32(std::span(buffer.data(), n), digest.crc);
        digest.length += static_cast<std::int64_t>(n);
    }
    // Reaching the end also sets failbit, so only badbit means a read error.
    if (in.bad()) return std::nullopt;
    return digest;
}

}  // namespace engine
