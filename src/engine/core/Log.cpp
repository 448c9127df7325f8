/*
 * Sends each message through one shared spdlog logger to stderr and, once OpenFile has succeeded,
 * to a rotating file. Write also counts errors, unless the calling thread has a NotAFault scope
 * open. The count is shared by all threads, while the scope depth belongs to each thread.
 */
#include "engine/core/Log.h"

#include "engine/core/LogFaults.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <filesystem>

namespace engine::Log {
namespace {

std::atomic<std::uint64_t> errors{0};

// How many NotAFault scopes are open on this thread.
thread_local int notAFault = 0;

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return spdlog::level::debug;
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
        case LogLevel::Fatal:
            return spdlog::level::critical;
    }
    return spdlog::level::info;
}

struct Logger {
    std::shared_ptr<spdlog::sinks::stderr_color_sink_mt> console =
        std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    std::shared_ptr<spdlog::logger> logger = std::make_shared<spdlog::logger>("varnok", console);

    Logger() {
        console->set_level(spdlog::level::warn);
        console->set_pattern("%^%l%$: %v");
        // A message must pass the logger's level before a sink's own, so the logger admits Debug
        // and the sinks decide what to drop.
        logger->set_level(spdlog::level::debug);
        // Every line reaches the file at once: the game is often ended by a kill, and a log read
        // while it runs must show what it has just done.
        logger->flush_on(spdlog::level::info);
    }
};

Logger& Instance() {
    // Built on first use, so logging also works during static initialisation.
    static Logger instance;
    return instance;
}

}  // namespace

void Write(LogLevel level, std::string_view message) {
    // The comparison relies on LogLevel being declared in rising severity. Counting does not
    // depend on what the sinks let through.
    if (level >= LogLevel::Error && notAFault == 0) ++errors;
    Instance().logger->log(ToSpd(level), message);
}

void OpenFile(const std::string& folder) {
    constexpr std::size_t kMaxBytes = 2 * 1024 * 1024;
    constexpr std::size_t kFiles = 2;
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    try {
        // At the size limit the current file is rotated, with up to two older ones kept. This sink
        // has no level set, so it records Debug lines too.
        auto file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(folder + "/varnok.log", kMaxBytes, kFiles);
        file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        Instance().logger->sinks().push_back(file);
    } catch (const spdlog::spdlog_ex& e) {
        Warning("Cannot open the log file in {}: {}", folder, e.what());
    }
}

void SetConsoleLevel(LogLevel level) {
    Instance().console->set_level(ToSpd(level));
}

// A depth rather than a flag, so closing an inner scope does not end an outer one.
NotAFault::NotAFault() {
    ++notAFault;
}

NotAFault::~NotAFault() {
    --notAFault;
}

std::uint64_t ErrorCount() {
    return errors.load();
}

}  // namespace engine::Log
