#pragma once
// Web requests and downloads, done off the main thread and reported on it.

#include <any>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// A web client. Requests run on a worker; their results are delivered by Update(), on the thread
/// that calls it, never inside the requesting call.
class IWeb {
public:
    using Success = std::function<void(const std::vector<std::uint8_t>& bytes, const std::any& user)>;
    using Failure = std::function<void(const std::string& reason, const std::any& user)>;

    /// A file to fetch. With a length or a CRC-32 given, a file that does not match is deleted and
    /// the download fails; the target is replaced only by a complete, checked file.
    struct Download {
        std::string url;
        std::filesystem::path path;
        std::int64_t length = -1;
        std::optional<std::uint32_t> crc;
        std::any user;
        std::function<void(std::int64_t received, std::int64_t total, const std::any& user)> progress;
        std::function<void(const std::any& user)> success;
        Failure failure;
    };

    virtual ~IWeb() = default;
    virtual void Get(std::string url, std::any user, Success success, Failure failure) = 0;
    virtual void Post(std::string url, std::string body, std::string contentType, std::any user, Success success,
                      Failure failure) = 0;
    virtual void StartDownload(Download download) = 0;
    /// Runs the callbacks of everything finished (and the progress reported) since the last call.
    virtual void Update() = 0;
    /// Requests sent and not yet delivered.
    virtual std::size_t Pending() const = 0;
};

/// Checks a finished download in `temp` against the expected length and CRC-32 and moves it to
/// `path`; returns the reason when it does not match (the temporary file is then removed).
std::optional<std::string> FinishDownload(const std::filesystem::path& temp, const IWeb::Download& download);

}  // namespace engine
