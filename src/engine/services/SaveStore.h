#pragma once
// The save file: JSON values by key, one file with a format version, written off the main thread.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class FolderLock;

/// Keeps the game's saved values by key (the player record goes under "userData") and writes them to
/// one file. Values pass in and out as JSON text, so callers pick their own JSON library. Save()
/// serialises at once and a worker writes: temporary file, flush, rename, the previous file kept as
/// a backup. A failed write is logged and leaves the old save.
class SaveStore {
public:
    enum class Status {
        Fresh,         // no save yet
        Loaded,        // the save was read
        Recovered,     // the save was unreadable, was moved aside, and the backup was read
        NewerVersion,  // written by a newer game: nothing was read, nothing will be written
        Locked,        // another game runs on this folder
        Unreadable,    // the save is unreadable and could not be moved aside
    };
    /// The outcome of Open(); when `exitCode` is not 0 the app shows `message` and exits with it.
    struct OpenResult {
        Status status = Status::Fresh;
        std::string message;
        int exitCode = 0;
    };

    static constexpr const char* kFileName = "save.json";

    SaveStore(std::filesystem::path folder, int formatVersion);
    /// Waits for the last write.
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    /// Takes the folder's lock and reads the save, or its backup when the save is unreadable.
    OpenResult Open();

    bool Has(const std::string& key) const;
    /// The value under `key` as JSON text.
    std::optional<std::string> Get(const std::string& key) const;
    /// Stores a value given as JSON text; text that is not JSON raises std::invalid_argument.
    void Set(const std::string& key, const std::string& json);
    void Remove(const std::string& key);

    /// Serialises every value now and hands the text to the writer; a save that is still waiting is
    /// replaced. Does nothing after an Open() that did not succeed.
    void Save();
    /// Blocks until every handed-over save is written (or has failed).
    void Flush();
    /// Writes that failed since construction.
    int WriteFailures() const;

    const std::filesystem::path& Path() const { return path_; }

private:
    struct State;
    bool ReadFile(const std::filesystem::path& path, OpenResult& result);

    std::filesystem::path folder_;
    std::filesystem::path path_;
    int formatVersion_;
    bool writable_ = false;
    std::unique_ptr<FolderLock> lock_;
    std::unique_ptr<State> state_;
};

}  // namespace engine
