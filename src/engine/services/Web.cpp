/*
 * Checks a finished download in its temporary file against the expected length and checksum, then
 * moves it to its final path, returning nothing on success or the reason for failure.
 */
#include "engine/services/Web.h"

#include <fmt/format.h>

#include "engine/services/Checksum.h"

namespace engine {

std::optional<std::string> FinishDownload(const std::filesystem::path& temp, const IWeb::Download& download) {
    // Each failure goes through here, so the temporary file is removed; trouble in removing it is
    // ignored to keep the first reason.
    auto fail = [&](std::string reason) {
        std::error_code ec;
        std::filesystem::remove(temp, ec);
        return std::optional<std::string>(std::move(reason));
    };
    auto digest = DigestFile(temp);
    if (!digest) return fail(fmt::format("Cannot read the downloaded file '{}'.", temp.string()));
    // A negative expected length skips this check.
    if (download.length >= 0 && digest->length != download.length)
        return fail(fmt::format("Length mismatch for '{}': expected {} bytes, received {}.", download.url,
                                download.length, digest->length));
    if (download.crc && digest->crc != *download.crc)
        return fail(fmt::format("Hash mismatch for '{}': expected {:08x}, received {:08x}.", download.url,
                                *download.crc, digest->crc));
    std::error_code ec;
    // A folder that cannot be created shows up as the rename's error.
    if (download.path.has_parent_path()) std::filesystem::create_directories(download.path.parent_path(), ec);
    std::filesystem::rename(temp, download.path, ec);
    if (ec) return fail(fmt::format("Cannot move the download to '{}': {}", download.path.string(), ec.message()));
    return std::nullopt;
}

}  // namespace engine
