/*
 * Writes service calls as JSON lines to a file, keeping its size in memory so that Append can
 * decide on a rotation without asking the file system. The stream opens on the first write and is
 * flushed after each line.
 */
#include "services/Journal.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace Varnok {

ServiceJournal::ServiceJournal(std::filesystem::path path, std::shared_ptr<const engine::IClock> clock,
                               std::uintmax_t maxBytes)
    : path_(std::move(path)), clock_(std::move(clock)), maxBytes_(maxBytes) {
    std::error_code ec;
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
    size_ = std::filesystem::exists(path_, ec) ? std::filesystem::file_size(path_, ec) : 0;
    // file_size returns the largest uintmax_t on an error, which would wrap in the sum Append
    // makes.
    if (ec) size_ = 0;
}

std::filesystem::path ServiceJournal::OlderPath() const {
    std::filesystem::path older = path_;
    older += ".1";
    return older;
}

void ServiceJournal::Append(std::string_view service, std::string_view event, const std::vector<JournalField>& fields) {
    nlohmann::ordered_json line;
    line["time"] = clock_ ? clock_->NowUnixMs() : 0;
    line["service"] = service;
    line["event"] = event;
    for (const auto& field : fields) {
        std::visit([&](const auto& value) { line[field.name] = value; }, field.value);
    }
    // Invalid UTF-8 becomes the replacement character; the default handler would throw.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    std::lock_guard lock(mutex_);
    // With a bound of 100 and 90 bytes written, a 10-byte line still fits and an 11-byte line
    // rotates first. An empty file never rotates, so an oversized line goes in whole.
    if (size_ > 0 && size_ + text.size() > maxBytes_) Rotate();
    if (!file_.is_open()) file_.open(path_, std::ios::binary | std::ios::app);
    file_.write(text.data(), std::streamsize(text.size()));
    file_.flush();
    if (!file_) {
        if (!failed_) engine::Log::Warning("Cannot write the service journal '{}'.", path_.string());
        failed_ = true;
        // Closing and clearing lets the next Append reopen the file and try again.
        file_.close();
        file_.clear();
        return;
    }
    failed_ = false;
    size_ += text.size();
}

void ServiceJournal::Rotate() {
    file_.close();
    std::error_code ec;
    std::filesystem::rename(path_, OlderPath(), ec);
    if (ec) std::filesystem::remove(path_, ec);
    size_ = 0;
}

}  // namespace Varnok
