#include "engine/services/SaveStore.h"

#include <fmt/format.h>

#include <condition_variable>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine {

using Json = nlohmann::ordered_json;

/// The values and the writer thread with its one waiting save.
struct SaveStore::State {
    Json values = Json::object();
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<std::string> pending;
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
    state_->writer = std::thread([this] {
        State& s = *state_;
        std::unique_lock lock(s.mutex);
        while (true) {
            s.changed.wait(lock, [&] { return s.stopping || s.pending; });
            if (!s.pending) return;
            std::string text = std::move(*s.pending);
            s.pending.reset();
            s.writing = true;
            lock.unlock();
            bool failed = false;
            try {
                Files::WriteAtomic(path_, text, true);
            } catch (const std::exception& e) {
                Log::Error("The game could not be saved, the previous save stays: {}", e.what());
                failed = true;
            }
            lock.lock();
            s.writing = false;
            if (failed) ++s.failures;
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
    state_->writer.join();
}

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
    if (version > formatVersion_) {
        result.status = Status::NewerVersion;
        result.exitCode = 3;
        result.message = fmt::format(
            "The save '{}' comes from a newer version of the game (save format {}, this game reads up to {}). "
            "Update the game to go on playing.",
            path.string(), version, formatVersion_);
        return true;
    }
    state_->values = std::move(file["values"]);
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
        if (std::filesystem::exists(path_, ec) && ReadFile(path_, result)) {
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
    writable_ = result.exitCode == 0;
    return result;
}

bool SaveStore::Has(const std::string& key) const {
    return state_->values.contains(key);
}

std::optional<std::string> SaveStore::Get(const std::string& key) const {
    auto it = state_->values.find(key);
    if (it == state_->values.end()) return std::nullopt;
    return it->dump();
}

void SaveStore::Set(const std::string& key, const std::string& json) {
    try {
        state_->values[key] = Json::parse(json);
    } catch (const Json::parse_error& e) {
        throw std::invalid_argument(fmt::format("The value for '{}' is not JSON: {}", key, e.what()));
    }
}

void SaveStore::Remove(const std::string& key) {
    state_->values.erase(key);
}

void SaveStore::Save() {
    if (!writable_) {
        Log::Error("The save store was not opened, so nothing is saved.");
        return;
    }
    Json file = Json::object();
    file["formatVersion"] = formatVersion_;
    file["values"] = state_->values;
    std::string text = file.dump(1, '\t') + "\n";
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
