// Damaged saves: cut short, partly zero-filled, or with values of the wrong type. The game starts
// on each, plays on without a crash or an exception, saves anew, and keeps a file that it cannot
// read beside the new save. Runs with the long tests only; VARNOK_DAMAGED_SAVES sets how many saves
// each of the four shards tries (10 by default, 250 for the full thousand).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "Driver.h"
#include "TestPaths.h"
#include "engine/core/Files.h"
#include "engine/services/SaveStore.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

std::vector<drive::Command> Script(const std::string& text) {
    std::string error;
    auto script = drive::ParseScript(text, error);
    EXPECT_TRUE(script) << error;
    return script ? *script : std::vector<drive::Command>{};
}

// Plays `script` on the save in `folder` (or a new game) and reports how the run failed, if it did.
// Errors that the game logs about what it could not read are expected; anything else is not.
std::string Play(const fs::path& folder, const std::string& script) {
    drive::DriverOptions options;
    options.dataDir = folder;
    options.tutorial = false;
    options.keepGoing = true;
    options.language = "en";
    options.assetFolder = varnok::test::BinaryDir() / "data";
    drive::Driver driver(options);
    if (driver.Run(Script(script))) return "";
    const std::string& failure = driver.Failure();
    return failure.find("error(s) in the run") != std::string::npos ? "" : failure;
}

// Every value of the record, as JSON pointers, so that one can be given a value of another type.
void Pointers(const json& node, const json::json_pointer& at, std::vector<json::json_pointer>& out) {
    out.push_back(at);
    if (node.is_object())
        for (auto it = node.begin(); it != node.end(); ++it) Pointers(it.value(), at / it.key(), out);
    else if (node.is_array())
        for (std::size_t i = 0; i < node.size(); ++i) Pointers(node[i], at / i, out);
}

struct Damage {
    std::string text;
    bool readable = false;  // still a JSON object, so the store reads it and nothing is kept aside
};

// A cut or a stretch of zeros that falls only on what follows the record (its last line break)
// leaves a save that reads whole; the reader stops at a zero as at the end of the text.
Damage AsRead(std::string text) {
    bool readable = json::accept(text);
    return {std::move(text), readable};
}

Damage Damaged(const std::string& full, std::mt19937& random) {
    auto below = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    switch (below(3)) {
        case 0:  // cut short, as by a crash in the middle of a write
            return AsRead(full.substr(0, below(full.size())));
        case 1: {  // a stretch of zeros, as a disk leaves a block it never wrote
            std::string text = full;
            std::size_t from = below(text.size()), length = 1 + below(256);
            for (std::size_t i = from; i < std::min(text.size(), from + length); ++i) text[i] = '\0';
            return AsRead(text);
        }
        default: {  // one to three values of the record replaced by values of another type
            json save = json::parse(full);
            std::vector<json::json_pointer> pointers;
            Pointers(save["values"]["userData"], json::json_pointer("/values/userData"), pointers);
            const json others[] = {"text", -1,      4294967296LL,  1e300,          -0.5,
                                   true,   nullptr, json::array(), json::object(), json::array({1, "2", nullptr})};
            for (std::size_t n = 1 + below(3); n > 0; --n) {
                try {
                    save[pointers[below(pointers.size())]] = others[below(std::size(others))];
                } catch (const json::exception&) {
                    // The value lay inside one that an earlier change replaced.
                }
            }
            return {save.dump(), true};
        }
    }
}

int SavesPerShard() {
    const char* text = std::getenv("VARNOK_DAMAGED_SAVES");
    int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 10;
}

class DamagedSavesTest : public ::testing::TestWithParam<int> {
protected:
    fs::path root = varnok::test::BinaryDir() / "test-damaged-saves" / std::to_string(GetParam());
    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }
};

}  // namespace

TEST_P(DamagedSavesTest, DISABLED_EachStartsPlaysOnAndKeepsWhatItCannotRead) {
    // A whole record to damage: a new game played for a minute and saved on quitting.
    const fs::path base = root / "base";
    ASSERT_EQ(Play(base, "wait 60\n"), "");
    const std::string full = engine::Files::ReadText(base / engine::SaveStore::kFileName);
    ASSERT_TRUE(json::parse(full, nullptr, false).contains("values"));

    std::mt19937 random(20261229u + unsigned(GetParam()));
    for (int n = 0; n < SavesPerShard(); ++n) {
        const Damage damage = Damaged(full, random);
        const fs::path folder = root / std::to_string(n);
        fs::create_directories(folder);
        engine::Files::WriteAtomic(folder / engine::SaveStore::kFileName, damage.text);
        SCOPED_TRACE("shard " + std::to_string(GetParam()) + " save " + std::to_string(n));

        EXPECT_EQ(Play(folder, "wait 10\naway 600\nwait 3\n"), "");

        // The quit wrote a save that the next start reads.
        {
            engine::SaveStore store(folder, 1);
            EXPECT_EQ(store.Open().status, engine::SaveStore::Status::Loaded);
        }
        bool kept = false;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().find("unreadable") != std::string::npos)
                kept = kept || engine::Files::ReadText(entry.path()) == damage.text;
        if (!damage.readable) {
            EXPECT_TRUE(kept) << "the unreadable save was not kept";
        }
        if (!HasFailure()) fs::remove_all(folder);
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, DamagedSavesTest, ::testing::Range(0, 4));
