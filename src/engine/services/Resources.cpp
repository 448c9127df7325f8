/*
 * Queues requests for files in one folder and answers them through callbacks when Update runs. In
 * updatable mode a version list names the files along with their length and checksum, and a file
 * is handed out only once it matches its entry. UpdateVersionList installs a new list,
 * CheckResources compares the folder with it, and UpdateResources downloads what differs, one file
 * after another. These paths share the loaded list and the set of names already verified, so
 * replacing either a list or a file has to drop the matching verified names.
 */
#include "engine/services/Resources.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/services/Checksum.h"
#include "engine/services/Web.h"

namespace engine {
namespace {

// The parts are views into the text, so it must outlive them. There is at least one part, even for
// empty text, and neighbouring separators give empty parts: "a//b" splits into "a", "" and "b".
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? text.npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

template <class T>
bool ParseNumber(std::string_view text, T& value, int base = 10) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // The number has to fill the whole text: from_chars alone would accept "12x" as 12.
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

bool Resources::IsSafeName(std::string_view name) {
    // Joining a path that starts at the root onto a folder discards the folder, so such names are
    // refused before they reach Locate.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find(':') != std::string_view::npos || name.find('\0') != std::string_view::npos)
        return false;
    // An empty part also catches a trailing or doubled slash, and refusing ".." keeps the joined
    // path beneath the folder.
    for (auto part : Split(name, '/'))
        if (part.empty() || part == "." || part == "..") return false;
    return true;
}

// Reads "version N" and then one resource per line as name, length and hexadecimal checksum,
// separated by tabs. Any bad line throws, so a caller gets a complete list or none. Empty lines
// are skipped but still counted, which keeps the line numbers in the messages true to the text.
VersionList VersionList::Parse(std::string_view text) {
    VersionList list;
    bool header = false;
    int lineNumber = 0;
    for (auto line : Split(text, '\n')) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        auto cells = Split(line, '\t');
        if (!header) {
            if (!line.starts_with("version ") || !ParseNumber(line.substr(8), list.version))
                throw std::runtime_error(fmt::format("Version list line {} is not 'version N'.", lineNumber));
            header = true;
            continue;
        }
        ResourceEntry entry;
        entry.name = std::string(cells[0]);
        // The cell count is tested first because the later cells may not exist; cells[0] always
        // does. The checksum has no "0x" prefix: "0000ff10" is read as 65296.
        if (cells.size() != 3 || !ParseNumber(cells[1], entry.length) || entry.length < 0 ||
            !ParseNumber(cells[2], entry.crc, 16))
            throw std::runtime_error(fmt::format("Version list line {} is not name, length and hash.", lineNumber));
        if (!Resources::IsSafeName(entry.name))
            throw std::runtime_error(fmt::format("Resource name '{}' is not allowed.", entry.name));
        list.entries.push_back(std::move(entry));
    }
    if (!header) throw std::runtime_error("Version list is empty.");
    return list;
}

// Writes the layout that Parse reads, with the checksum padded to eight hexadecimal digits.
std::string VersionList::Format() const {
    std::string text = fmt::format("version {}\n", version);
    for (auto& e : entries) text += fmt::format("{}\t{}\t{:08x}\n", e.name, e.length, e.crc);
    return text;
}

const ResourceEntry* VersionList::Find(std::string_view name) const {
    for (auto& e : entries)
        if (e.name == name) return &e;
    return nullptr;
}

Resources::Resources(ResourceMode mode, std::filesystem::path folder) : mode_(mode), folder_(std::move(folder)) {
    if (mode_ == ResourceMode::Updatable) ReadVersionList();
}

// Runs at construction and after a new list is installed. The verified names go too, since they
// were checked against the old entries. If the file is missing or cannot be parsed, no list is
// held, and Locate then refuses every name in updatable mode.
void Resources::ReadVersionList() {
    versions_.reset();
    verified_.clear();
    auto path = folder_ / kVersionListName;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    try {
        versions_ = VersionList::Parse(Files::ReadText(path));
    } catch (const std::exception& e) {
        Log::Warning("Cannot read the resource version list '{}': {}", path.string(), e.what());
    }
}

void Resources::LoadAsset(std::string name, int priority, LoadCallbacks callbacks, std::any user) {
    queue_.push_back({std::move(name), priority, nextOrder_++, std::move(callbacks), std::move(user)});
}

void Resources::LoadText(std::string name, int priority, TextParser parse, TextDone done, std::any user) {
    // Both callbacks need the one completion handler, so they share it; whichever runs calls it.
    // An empty error string tells the handler that the text was parsed.
    auto shared = std::make_shared<TextDone>(std::move(done));
    LoadAsset(std::move(name), priority,
              {[parse = std::move(parse), shared](const std::string& asset, std::span<const std::uint8_t> bytes,
                                                  const std::any& user) {
                   std::string error;
                   std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
                   // A message set by the parser is kept; the general one only fills in when it
                   // fails without giving a reason.
                   if (!parse(text, error) && error.empty())
                       error = fmt::format("Asset '{}' could not be read.", asset);
                   if (*shared) (*shared)(asset, error, user);
               },
               [shared](const std::string& asset, const std::string& error, const std::any& user) {
                   if (*shared) (*shared)(asset, error, user);
               }},
              std::move(user));
}

// Turns a name into a path, or sets the error and returns an empty path. Success leaves the error
// untouched, so callers must pass an empty string.
std::filesystem::path Resources::Locate(const std::string& name, std::string& error) {
    if (!IsSafeName(name)) {
        error = fmt::format("Resource name '{}' is not allowed.", name);
        return {};
    }
    auto path = folder_ / name;
    if (mode_ != ResourceMode::Updatable) return path;
    const ResourceEntry* entry = versions_ ? versions_->Find(name) : nullptr;
    if (!entry) {
        error = fmt::format("Resource '{}' is not in the version list.", name);
        return {};
    }
    // Hashing reads the whole file, so it is done once per name; later calls trust the result
    // until a new list or a new download removes the name.
    if (std::find(verified_.begin(), verified_.end(), name) != verified_.end()) return path;
    auto digest = DigestFile(path);
    if (!digest || digest->length != entry->length || digest->crc != entry->crc) {
        error = fmt::format("Resource '{}' is not ready: its length or hash does not match the version list.", name);
        return {};
    }
    verified_.push_back(name);
    return path;
}

void Resources::Update() {
    // Requests made by the callbacks below wait for the next update.
    auto batch = std::move(queue_);
    queue_.clear();
    // Higher priorities go first, and the stable sort keeps requests of equal priority in the
    // order they were made.
    std::stable_sort(batch.begin(), batch.end(),
                     [](const Request& a, const Request& b) { return a.priority > b.priority; });
    for (auto& request : batch) {
        std::string error;
        std::vector<std::uint8_t> bytes;
        auto path = Locate(request.name, error);
        if (error.empty()) {
            try {
                bytes = Files::ReadBytes(path);
            } catch (const FileError& e) {
                error = e.what();
            }
        }
        // A handler that throws is logged here, so the remaining requests of the batch still get
        // their answer.
        try {
            if (error.empty()) {
                if (request.callbacks.success) request.callbacks.success(request.name, bytes, request.user);
            } else if (request.callbacks.failure) {
                request.callbacks.failure(request.name, error, request.user);
            } else {
                Log::Error("Cannot load asset '{}': {}", request.name, error);
            }
        } catch (const std::exception& e) {
            Log::Error("Handler of asset '{}' failed: {}", request.name, e.what());
        }
    }
}

bool Resources::NeedsVersionListUpdate(int latestVersion) const {
    // Any difference counts, so a lower latest version also calls for an update.
    return !versions_ || versions_->version != latestVersion;
}

void Resources::UpdateVersionList(IWeb& web, const std::string& uri, std::int64_t length, std::uint32_t crc,
                                  std::function<void()> success, std::function<void(const std::string&)> failure) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    IWeb::Download download;
    download.url = uri;
    // The new list replaces the old one only once it has been read whole: a bad list leaves the old.
    download.path = folder_ / kVersionListName;
    // The suffix must be added before the success callback below copies the path. The temporary
    // file sits in the same folder, so a rename is enough to put it in place.
    download.path += ".new";
    download.length = length;
    download.crc = crc;
    // The web client may outlive this service: its callbacks check that the service is still there.
    download.success = [self = Ref<Resources>(this), path = download.path, success = std::move(success),
                        failure](const std::any&) {
        if (!self) return;
        std::error_code ec;
        try {
            // The parsed result is dropped; the call only proves that the list is readable before
            // the rename overwrites the current one.
            VersionList::Parse(Files::ReadText(path));
            std::filesystem::rename(path, self->folder_ / kVersionListName);
        } catch (const std::exception& e) {
            std::filesystem::remove(path, ec);
            if (failure) failure(fmt::format("The downloaded version list is refused: {}", e.what()));
            return;
        }
        self->ReadVersionList();
        if (success) success();
    };
    // This callback touches no member of the service, so it passes the reason on without checking
    // that the service still exists.
    download.failure = [failure = std::move(failure)](const std::string& reason, const std::any&) {
        if (failure) failure(reason);
    };
    web.StartDownload(std::move(download));
}

// Locate does the checking, so files found ready are also remembered as verified and later loads
// skip the hash. Without a version list the result is empty, which does not mean that the files
// are ready.
Resources::CheckResult Resources::CheckResources() {
    CheckResult result;
    if (!versions_) return result;
    for (auto& entry : versions_->entries) {
        std::string error;
        Locate(entry.name, error);
        if (error.empty()) {
            ++result.readyCount;
        } else {
            // These pointers lead into the loaded list and dangle once ReadVersionList replaces
            // it.
            result.toUpdate.push_back(&entry);
            result.updateLength += entry.length;
        }
    }
    return result;
}

// State of one update run, kept alive by the download callbacks that share it. The web client is
// held as a plain pointer and must outlive the run.
struct Resources::UpdateJob {
    IWeb* web;
    std::string prefix;
    UpdateCallbacks callbacks;
    int retryLimit;
    std::vector<ResourceEntry> entries;
    std::size_t next = 0;
    int retry = 0;
    bool allUpdated = true;
};

void Resources::UpdateResources(IWeb& web, std::string prefixUri, UpdateCallbacks callbacks, int retryLimit) {
    auto job = std::make_shared<UpdateJob>();
    job->web = &web;
    while (!prefixUri.empty() && prefixUri.back() == '/') prefixUri.pop_back();
    job->prefix = std::move(prefixUri);
    job->callbacks = std::move(callbacks);
    job->retryLimit = retryLimit;
    // The entries are copied because the run spans many callbacks, during which the version list
    // may be replaced.
    for (auto* entry : CheckResources().toUpdate) job->entries.push_back(*entry);
    DownloadNext(job);
}

// Starts the download at the job's current position; its callbacks move that position and call
// this again, so one file is in flight per job. The start callback runs for each attempt, retries
// included. Past the last entry, or at once when there are none, the completion callback reports
// whether every file arrived.
void Resources::DownloadNext(const std::shared_ptr<UpdateJob>& job) {
    if (job->next >= job->entries.size()) {
        if (job->callbacks.complete) job->callbacks.complete(job->allUpdated);
        return;
    }
    const ResourceEntry& entry = job->entries[job->next];
    if (job->callbacks.start) job->callbacks.start(entry.name, entry.length);
    IWeb::Download download;
    download.url = job->prefix + "/" + entry.name;
    download.path = folder_ / entry.name;
    download.length = entry.length;
    download.crc = entry.crc;
    download.progress = [job, name = entry.name](std::int64_t received, std::int64_t, const std::any&) {
        if (job->callbacks.changed) job->callbacks.changed(name, received);
    };
    download.success = [self = Ref<Resources>(this), job, name = entry.name, length = entry.length](const std::any&) {
        if (!self) return;
        auto& verified = self->verified_;
        // The file on disk has changed, so an earlier verification no longer holds and the next
        // Locate hashes it again.
        verified.erase(std::remove(verified.begin(), verified.end(), name), verified.end());
        if (job->callbacks.success) job->callbacks.success(name, length);
        job->retry = 0;
        ++job->next;
        self->DownloadNext(job);
    };
    download.failure = [self = Ref<Resources>(this), job, name = entry.name, uri = download.url](
                           const std::string& reason, const std::any&) {
        if (!self) return;
        // The retry count reaches the limit on the last failure only, which is final.
        int retry = job->retry++;
        if (job->callbacks.failure) job->callbacks.failure(name, uri, reason, retry, job->retryLimit);
        // With a limit of 2 the failures report retries 0, 1 and 2, so a file gets three attempts.
        // After that it is given up and the run goes on with the next file; below the limit the
        // position stays put and the same file is requested again.
        if (retry >= job->retryLimit) {
            Log::Error("Cannot update resource '{}' from '{}': {}", name, uri, reason);
            job->allUpdated = false;
            job->retry = 0;
            ++job->next;
        }
        self->DownloadNext(job);
    };
    job->web->StartDownload(std::move(download));
}

}  // namespace engine
