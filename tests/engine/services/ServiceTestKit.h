#pragma once
// A throw-away asset folder read through the resource service, and a journal of hook calls.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestPaths.h"
#include "engine/core/Files.h"
#include "engine/services/Resources.h"

namespace service_kit {

/// The order in which hooks ran, as "who what" lines.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

/// Hands over the journal so far and starts a new one.
inline std::vector<std::string> Take() {
    auto out = std::move(Journal());
    Journal().clear();
    return out;
}

struct AssetFolder : ::testing::Test {
    std::filesystem::path folder;
    std::unique_ptr<engine::Resources> resources;

    void SetUp() override {
        folder = varnok::test::BinaryDir() / "test-services" /
                 (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                  std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        resources = std::make_unique<engine::Resources>(engine::ResourceMode::Editor, folder);
        Journal().clear();
    }
    void TearDown() override {
        Journal().clear();
        std::filesystem::remove_all(folder);
    }
    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((folder / name).parent_path());
        engine::Files::WriteAtomic(folder / name, text);
    }
};

}  // namespace service_kit
