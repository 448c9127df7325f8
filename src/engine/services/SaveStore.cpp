/*
 * Keeps JSON texts by key in memory and writes them to one file through a worker thread. Open
 * takes the folder lock, fills the values from the save or its backup, and decides whether Save
 * may write. Save joins the values into one text and leaves it in a single slot, from which the
 * worker takes it. The values are used without a lock and belong to the calling thread; the slot,
 * the flags and the failure count are shared under the mutex.
 */
#include "engine/services/SaveStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine {

using Json = nlohmann::ordered_json;

/// The values and the writer thread with its one waiting save. Each value is kept as the JSON text
/// it came as, in the order the keys came, so that a save only joins the texts into the file.
struct SaveStore::State {
    // The mutex does not cover these: the worker sees only the joined text, so the calls that use
    // the values have to come from one thread.
    std::vector<std::pair<std::string, std::string>> values;
    std::vector<std::pair<std::string, std::string>>::iterator Find(const std::string& key) {
        return std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.first == key; });
    }
    std::mutex mutex;
    std::condition_variable changed;
    // With one save being written, a second and then a third arriving leave only the third here.
    std::optional<std::string> pending;
    // True from the moment the worker empties the slot until its write ends; without it Flush
    // would return in the middle of a write.
    bool writing = false;
    bool stopping = false;
    int failures = 0;
    std::thread writer;
};

SaveStore::SaveStore(std::filesystem::path folder, int formatVersion)
    : folder_(std::move(folder)),
      path_(folder_ / kFileName),
      formatVersion_(formatVersion),
      state_(std::make_unique<State>()) {
    // Started in the body, once the members are built, as the thread uses path_ and state_ at
    // once.
    state_->writer = std::thread([this] {
        State& s = *state_;
        std::unique_lock lock(s.mutex);
        while (true) {
            s.changed.wait(lock, [&] { return s.stopping || s.pending; });
            // Stopping alone does not end the loop: a waiting save is written first, and the
            // thread leaves when the slot is empty.
            if (!s.pending) return;
            std::string text = std::move(*s.pending);
            s.pending.reset();
            s.writing = true;
            // The write runs unlocked, so that Save can hand over a newer text without waiting for
            // the disk.
            lock.unlock();
            bool failed = false;
            // An exception that left the thread would end the whole program, so a failure is
            // logged and counted and the loop goes on.
            try {
                Files::WriteAtomic(path_, text, true);
            } catch (const std::exception& e) {
                Log::Error("The game could not be saved, the previous save stays: {}", e.what());
                failed = true;
            }
            lock.lock();
            s.writing = false;
            if (failed) ++s.failures;
            // Wakes Flush, which waits on the same condition variable as this thread.
            s.changed.notify_all();
        }
    });
}

SaveStore::~SaveStore() {
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
    }
    state_->changed.notify_all();
    // Joined before the members are destroyed, so the folder lock is still held during the last
    // write.
    state_->writer.join();
}

// False means the file was unreadable and has been moved aside, so Open may try the backup. True
// ends the search, also for a newer version, where only `result` is filled in. A FileError from
// moving the file passes through to Open.
bool SaveStore::ReadFile(const std::filesystem::path& path, OpenResult& result) {
    Json file;
    try {
        file = Json::parse(Files::ReadText(path));
        if (!file.is_object() || !file.contains("formatVersion") || !file["formatVersion"].is_number_integer() ||
            !file.contains("values") || !file["values"].is_object())
            throw std::runtime_error("it is not a save file");
    } catch (const std::exception& e) {
        Log::Error("The save '{}' cannot be read: {}", path.string(), e.what());
        auto aside = Files::MoveAside(path, "unreadable");
        Log::Warning("The unreadable save was kept as '{}'.", aside.string());
        return false;
    }
    int version = file["formatVersion"].get<int>();
    // With formatVersion_ 3, a file of version 4 stops here and stays where it is; versions up to
    // 3 are all read the same way.
    if (version > formatVersion_) {
        result.status = Status::NewerVersion;
        result.exitCode = 3;
        result.message = fmt::format(
            "The save '{}' comes from a newer version of the game (save format {}, this game reads up to {}). "
            "Update the game to go on playing.",
            path.string(), version, formatVersion_);
        return true;
    }
    // Anything set before Open is dropped here.
    state_->values.clear();
    for (auto& [key, value] : file["values"].items()) state_->values.emplace_back(key, value.dump());
    return true;
}

SaveStore::OpenResult SaveStore::Open() {
    OpenResult result;
    lock_ = FolderLock::TryAcquire(folder_);
    if (!lock_) {
        result.status = Status::Locked;
        result.exitCode = 2;
        result.message = fmt::format("Another Varnok is already running on the data folder '{}'.", folder_.string());
        return result;
    }
    std::error_code ec;
    auto backup = Files::BackupPath(path_);
    try {
        // The backup is tried when the save is absent or was given up by ReadFile. If neither can
        // be used, the status stays Fresh and the exit code 0.
        if (std::filesystem::exists(path_, ec) && ReadFile(path_, result)) {
            // A newer version has set its own status by now, which must not turn into Loaded.
            if (result.status == Status::Fresh) result.status = Status::Loaded;
        } else if (std::filesystem::exists(backup, ec) && ReadFile(backup, result)) {
            if (result.status == Status::Fresh) result.status = Status::Recovered;
            Log::Warning("The game goes on from the backup save '{}'.", backup.string());
        }
    } catch (const FileError& e) {
        // An unreadable save that cannot be moved aside must not be overwritten either.
        result.status = Status::Unreadable;
        result.exitCode = 4;
        result.message = fmt::format("The save cannot be read or moved aside: {}", e.what());
    }
    // A save that is too new or could not be moved aside has a non-zero exit code, and this keeps
    // a later Save from overwriting it.
    writable_ = result.exitCode == 0;
    return result;
}

bool SaveStore::Has(const std::string& key) const {
    return state_->Find(key) != state_->values.end();
}

std::optional<std::string> SaveStore::Get(const std::string& key) const {
    auto it = state_->Find(key);
    if (it == state_->values.end()) return std::nullopt;
    return it->second;
}

// The text is kept exactly as given, so a string needs its own quotes: "abc" is accepted, a bare
// abc raises.
void SaveStore::Set(const std::string& key, const std::string& json) {
    // Checked without building the value; only a bad text is parsed again, for the message.
    if (!Json::accept(json)) {
        try {
            Json parsed = Json::parse(json);
        } catch (const Json::parse_error& e) {
            throw std::invalid_argument(fmt::format("The value for '{}' is not JSON: {}", key, e.what()));
        }
        throw std::invalid_argument(fmt::format("The value for '{}' is not JSON", key));
    }
    auto it = state_->Find(key);
    if (it != state_->values.end())
        it->second = json;
    else
        state_->values.emplace_back(key, json);
}

void SaveStore::Remove(const std::string& key) {
    auto it = state_->Find(key);
    if (it != state_->values.end()) state_->values.erase(it);
}

void SaveStore::Save() {
    if (!writable_) {
        Log::Error("The save store was not opened, so nothing is saved.");
        return;
    }
    // Only an estimate, to avoid regrowing the text: 64 for the frame and 16 per entry for tabs,
    // quotes and separators. The string still grows if escaped keys need more.
    std::size_t size = 64;
    for (const auto& [key, value] : state_->values) size += key.size() + value.size() + 16;
    std::string text;
    text.reserve(size);
    text += fmt::format("{{\n\t\"formatVersion\": {},\n\t\"values\": {{", formatVersion_);
    // The first entry is preceded by a newline alone and later ones by a comma too, so no comma
    // follows the last.
    const char* separator = "\n";
    for (const auto& [key, value] : state_->values) {
        text += separator;
        text += "\t\t";
        // Json quotes and escapes the key; the value is JSON text already and goes in unchanged.
        text += Json(key).dump();
        text += ": ";
        text += value;
        separator = ",\n";
    }
    text += state_->values.empty() ? "}\n}\n" : "\n\t}\n}\n";
    {
        std::lock_guard lock(state_->mutex);
        state_->pending = std::move(text);
    }
    state_->changed.notify_all();
}

void SaveStore::Flush() {
    std::unique_lock lock(state_->mutex);
    state_->changed.wait(lock, [&] { return !state_->pending && !state_->writing; });
}

int SaveStore::WriteFailures() const {
    std::lock_guard lock(state_->mutex);
    return state_->failures;
}

}  // namespace engine
