// File utilities and the process runner of the baker.

#include "Bake.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>

namespace bake {

// Reads in binary mode, so the bytes, and with them offsets and checksums, are those on disk. An
// empty file gives an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw BakeError(path, 1, "cannot read the file");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Makes the parent folders first, because an ofstream does not create them, and replaces an
// existing file whole.
void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) throw BakeError(path, 1, "cannot write the file");
}

std::uint32_t Crc32(const std::string& bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    const auto* data = reinterpret_cast<const Bytef*>(bytes.data());
    // zlib takes the length as a uInt, so long input goes in pieces of at most 1 GiB with the
    // running value carried on: 2.5 GiB takes three calls.
    for (std::size_t done = 0; done < bytes.size();) {
        auto chunk = uInt(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        crc = crc32(crc, data + done, chunk);
        done += chunk;
    }
    return std::uint32_t(crc);
}

std::uint32_t Crc32File(const fs::path& path) {
    return Crc32(ReadFile(path));
}

std::string Generic(const fs::path& path) {
    return path.generic_string();
}

int LineOf(const std::string& text, std::ptrdiff_t offset) {
    offset = std::clamp<std::ptrdiff_t>(offset, 0, std::ptrdiff_t(text.size()));
    return 1 + int(std::count(text.begin(), text.begin() + offset, '\n'));
}

int RunProgram(const std::vector<std::string>& argv, const fs::path& log) {
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // These pointers lead into the strings of argv, which must stay unchanged until the spawn.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // Spawned rather than forked by hand, because units bake on several threads at once.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The actions run in order, so stdout must be open on the log before stderr is copied from it.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) return 127;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    // A program ended by signal 9 gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace bake
