/*
 * Reads and replaces whole files, sets files aside and locks a data folder, using POSIX calls
 * where the standard library gives no control over flushing or locks. A write goes to a sibling
 * ".tmp" file that is synced, renamed into place and followed by a sync of the folder. Failures
 * surface as FileError with the system's reason, except that a refused lock comes back as null.
 */
#include "engine/core/Files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

// Call this before anything else that may change errno, such as unlink, or the message names the
// wrong failure.
std::string Reason() {
    return std::strerror(errno);
}

// Closes a descriptor on every way out of a function.
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

// Syncing a file does not make its directory entry durable, so a rename needs this flush too. An
// empty folder comes from a bare file name and means the current directory.
void SyncFolder(const std::filesystem::path& folder) {
    Fd dir{::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY)};
    if (dir.fd < 0 || ::fsync(dir.fd) != 0)
        throw FileError(fmt::format("Cannot flush the folder '{}': {}", folder.string(), Reason()));
}

}  // namespace

std::vector<std::uint8_t> Files::ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FileError(fmt::format("Cannot open '{}': {}", path.string(), Reason()));
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw FileError(fmt::format("Cannot read '{}': {}", path.string(), Reason()));
    return bytes;
}

std::string Files::ReadText(const std::filesystem::path& path) {
    auto bytes = ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

std::filesystem::path Files::BackupPath(const std::filesystem::path& path) {
    return std::filesystem::path(path.string() + ".bak");
}

void Files::WriteAtomic(const std::filesystem::path& path, std::string_view text, bool keepBackup) {
    WriteAtomic(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), keepBackup);
}

void Files::WriteAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, bool keepBackup) {
    auto folder = path.parent_path();
    auto temp = std::filesystem::path(path.string() + ".tmp");
    {
        Fd out{::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
        if (out.fd < 0) throw FileError(fmt::format("Cannot create '{}': {}", temp.string(), Reason()));
        std::size_t done = 0;
        // One write may take fewer bytes than asked, so the loop resumes at the count already
        // done. Empty input skips it and leaves an empty file.
        while (done < bytes.size()) {
            ssize_t n = ::write(out.fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                auto reason = Reason();
                ::unlink(temp.c_str());
                throw FileError(fmt::format("Cannot write '{}': {}", temp.string(), reason));
            }
            done += static_cast<std::size_t>(n);
        }
        // The data must be on disk before the rename, or a crash could leave the final name on
        // incomplete contents.
        if (::fsync(out.fd) != 0) {
            auto reason = Reason();
            ::unlink(temp.c_str());
            throw FileError(fmt::format("Cannot flush '{}': {}", temp.string(), reason));
        }
    }
    std::error_code ec;
    if (keepBackup && std::filesystem::exists(path, ec)) {
        // A hard link keeps the old version under the backup name without a moment where no save exists.
        auto backup = BackupPath(path);
        // A hard link cannot be made over an existing name, so the older backup goes first. A
        // failed backup does not stop the write.
        std::filesystem::remove(backup, ec);
        std::filesystem::create_hard_link(path, backup, ec);
        if (ec) std::filesystem::copy_file(path, backup, std::filesystem::copy_options::overwrite_existing, ec);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        auto reason = Reason();
        ::unlink(temp.c_str());
        throw FileError(fmt::format("Cannot replace '{}': {}", path.string(), reason));
    }
    // A FileError from here comes after the rename, so the path already names the new contents.
    SyncFolder(folder);
}

std::filesystem::path Files::MoveAside(const std::filesystem::path& path, std::string_view reason) {
    // With the reason "bad", save.dat becomes save.dat.bad-1, or save.dat.bad-2 when the first
    // name is taken.
    for (int n = 1;; ++n) {
        std::filesystem::path target(fmt::format("{}.{}-{}", path.string(), reason, n));
        std::error_code ec;
        if (std::filesystem::exists(target, ec)) continue;
        std::filesystem::rename(path, target, ec);
        if (ec) throw FileError(fmt::format("Cannot move '{}' aside: {}", path.string(), ec.message()));
        return target;
    }
}

std::filesystem::path Files::UserDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "varnok";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "varnok";
}

std::unique_ptr<FolderLock> FolderLock::TryAcquire(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    auto path = folder / "varnok.lock";
    // Close-on-exec keeps a launched program from inheriting the descriptor and holding the lock
    // after this object is gone.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) throw FileError(fmt::format("Cannot open the lock file '{}': {}", path.string(), Reason()));
    // An open file description lock: refused to a second holder even inside the same process.
    struct flock lock {};
    // The zeroed fields matter: a zero length covers the whole file, and this kind of lock
    // requires a zero l_pid.
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<FolderLock>(new FolderLock(fd, std::move(path)));
}

// Closing the descriptor releases the lock; the lock file itself stays, so its presence does not
// mean the folder is in use.
FolderLock::~FolderLock() {
    ::close(fd_);
}

std::filesystem::path Files::ProgramFolder() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : self.parent_path();
}

}  // namespace engine
