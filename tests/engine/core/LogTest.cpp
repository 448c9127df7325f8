#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/core/LogFaults.h"

namespace {

// Errors written while a NotAFault scope lives are still errors in the log, but only those of its
// own thread, and only while it lives, stop counting; scopes nest.
TEST(Log, ErrorsThatAreNoFaultAreWrittenButNotCounted) {
    std::uint64_t errors = engine::Log::ErrorCount();
    engine::Log::Error("a fault");
    EXPECT_EQ(engine::Log::ErrorCount(), errors + 1);
    {
        engine::Log::NotAFault outer;
        {
            engine::Log::NotAFault inner;
            engine::Log::Error("a note");
        }
        engine::Log::Fatal("a note");
        std::thread([] { engine::Log::Error("a fault on another thread"); }).join();
        EXPECT_EQ(engine::Log::ErrorCount(), errors + 2);
    }
    engine::Log::Error("a fault again");
    engine::Log::Warning("a warning is never counted");
    EXPECT_EQ(engine::Log::ErrorCount(), errors + 3);
}

}  // namespace
