#pragma once
// Whole-file reads and crash-safe writes, the per-user data folder and the folder lock.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Raised when a file cannot be read, written or moved; the text names the path.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace Files {

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path);
std::string ReadText(const std::filesystem::path& path);

/// Writes a temporary file beside `path`, flushes it to disk, renames it over `path` and flushes
/// the folder, so a crash leaves either the old file or the new one, never a mix. With
/// `keepBackup` the file it replaces stays as BackupPath(path).
void WriteAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, bool keepBackup = false);
void WriteAtomic(const std::filesystem::path& path, std::string_view text, bool keepBackup = false);

/// Where WriteAtomic keeps the previous version: the path with ".bak" appended.
std::filesystem::path BackupPath(const std::filesystem::path& path);

/// Renames `path` to `path` + "." + `reason` + "-N" with the first free N and returns the new
/// path, so a file that must not be overwritten is kept for inspection.
std::filesystem::path MoveAside(const std::filesystem::path& path, std::string_view reason);

/// $XDG_DATA_HOME/varnok, else $HOME/.local/share/varnok; not created here.
std::filesystem::path UserDataFolder();

/// The folder of the running program, so that files beside it are found from any working directory.
std::filesystem::path ProgramFolder();

}  // namespace Files

/// Holds an exclusive lock on a file in a folder for its lifetime, so that two games never share
/// one data folder. The lock ends with the process, also when it crashes.
class FolderLock {
public:
    /// Takes the lock on `folder`/varnok.lock, creating the folder; null when another process holds it.
    static std::unique_ptr<FolderLock> TryAcquire(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    FolderLock(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}
    int fd_;
    std::filesystem::path path_;
};

}  // namespace engine
