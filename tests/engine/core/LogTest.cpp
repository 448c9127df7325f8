#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include "engine/core/LogFaults.h"

namespace {

// Errors that a run leaves out of the fault count are still errors in the log, and only the
// message left out stops counting.
TEST(Log, ErrorsLeftOutOfTheCountAreWrittenButNotCounted) {
    const char* note = "a picture borrowed for a test";
    std::uint64_t errors = engine::Log::ErrorCount();
    engine::Log::Error("{}", note);
    EXPECT_EQ(engine::Log::ErrorCount(), errors + 1);

    engine::Log::LeaveOutOfErrorCount(note);
    engine::Log::Error("{}", note);
    engine::Log::Fatal("{}", note);
    EXPECT_EQ(engine::Log::ErrorCount(), errors + 1);
    engine::Log::Error("{} and more", note);
    engine::Log::Warning("a warning is never counted");
    EXPECT_EQ(engine::Log::ErrorCount(), errors + 2);
}

}  // namespace
