#pragma once
// The file where the local stand-ins of the outside services write what they were asked to do.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/services/Platform.h"

namespace Varnok {

/// One named value of a journal line.
struct JournalField {
    std::string name;
    std::variant<bool, std::int64_t, double, std::string> value;
};

/// Appends one JSON object per line to a file in the data folder: the time from the game's clock,
/// the service, the event and its fields. When a line would take the file past its bound, the file
/// becomes the one older generation (replacing the previous one) and a new file starts, so the
/// journal never holds more than twice the bound. A failed write is logged once and dropped.
class ServiceJournal {
public:
    static constexpr std::uintmax_t kDefaultMaxBytes = 1024 * 1024;
    static constexpr const char* kFileName = "services.jsonl";

    ServiceJournal(std::filesystem::path path, std::shared_ptr<const engine::IClock> clock,
                   std::uintmax_t maxBytes = kDefaultMaxBytes);
    ServiceJournal(const ServiceJournal&) = delete;
    ServiceJournal& operator=(const ServiceJournal&) = delete;

    void Append(std::string_view service, std::string_view event, const std::vector<JournalField>& fields = {});

    const std::filesystem::path& Path() const { return path_; }
    /// Where the older generation is kept: the path with ".1" appended.
    std::filesystem::path OlderPath() const;
    std::uintmax_t MaxBytes() const { return maxBytes_; }

private:
    void Rotate();

    std::filesystem::path path_;
    std::shared_ptr<const engine::IClock> clock_;
    std::uintmax_t maxBytes_;
    std::uintmax_t size_ = 0;
    std::ofstream file_;
    bool failed_ = false;
    std::mutex mutex_;
};

}  // namespace Varnok
