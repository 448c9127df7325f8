#pragma once
// What the tests of the outside services share: a settable clock, a scratch folder, the journal
// read back as JSON, and the log captured from the terminal.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "engine/core/Log.h"
#include "engine/services/Platform.h"

namespace Varnok::testing {

class FixedClock final : public engine::IClock {
public:
    std::int64_t now = 1'700'000'000'000;
    std::int64_t NowUnixMs() const override { return now; }
    std::int32_t UtcOffsetSeconds() const override { return 0; }
};

/// A folder of its own under the build tree, emptied before and after.
struct ScratchFolder {
    std::filesystem::path path;
    explicit ScratchFolder(const std::string& name)
        : path(varnok::test::BinaryDir() / "test-services" / (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() { std::filesystem::remove_all(path); }
};

inline std::vector<nlohmann::json> ReadLines(const std::filesystem::path& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

/// Everything the log writes while it lives, Info and up, as the terminal would show it.
class LogCapture {
public:
    LogCapture() {
        engine::Log::SetConsoleLevel(engine::LogLevel::Info);
        ::testing::internal::CaptureStderr();
    }
    ~LogCapture() { Stop(); }
    /// Ends the capture and returns what was written.
    const std::string& Stop() {
        if (!stopped_) {
            text_ = ::testing::internal::GetCapturedStderr();
            engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
            stopped_ = true;
        }
        return text_;
    }

private:
    std::string text_;
    bool stopped_ = false;
};

}  // namespace Varnok::testing
