#pragma once
// Small hand-made tables baked into a folder of their own, the table modules loaded over them, and
// a player module with a fresh record beside them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "config/RowClass.h"
#include "engine/core/Files.h"
#include "framework/DataServices.h"
#include "player/DataPlayer.h"

namespace Varnok::test {

/// One table row as text: the designer's label, the id, then the cells, all joined by tabs.
template <class... Cells>
std::string Row(const std::string& label, int id, const Cells&... cells) {
    std::string row = label + "\t" + std::to_string(id);
    auto add = [&row](const auto& cell) {
        if constexpr (std::is_arithmetic_v<std::decay_t<decltype(cell)>>) {
            row += "\t" + std::to_string(cell);
        } else {
            row += "\t" + std::string(cell);
        }
    };
    (add(cells), ...);
    return row + "\n";
}

/// Writes tables with Table(), then Load<Modules...>() loads them and registers a player module
/// that is not loaded itself, so its record is the fresh one the test fills by hand.
class HandTables : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(folder / "tables"); }
    void TearDown() override {
        services.reset();
        std::filesystem::remove_all(folder);
    }

    void Table(const std::string& name, const std::string& text) {
        const auto* rowClass = RowClasses::Find(name);
        ASSERT_TRUE(rowClass) << name;
        auto table = rowClass->create({});
        std::string error;
        ASSERT_TRUE(table->ParseText(text, error)) << name << ": " << error;
        auto bytes = table->ToBytes();
        engine::Files::WriteAtomic(folder / "tables" / (name + ".bytes"), std::string(bytes.begin(), bytes.end()));
    }

    template <class... M>
    void Load() {
        player = nullptr;
        services.reset();  // one game's services at a time
        services = std::make_unique<DataServices>(folder);
        (services->data->Manager().AddData<M>(), ...);
        ASSERT_TRUE(services->PreloadAndLoad());
        player = &services->data->Manager().AddData<DataPlayer>();
    }

    template <class T>
    T& Module() {
        return services->data->Get<T>();
    }
    UserData& Record() { return player->userData(); }
    /// The record of the current stage, created empty when missing.
    StageData& Stage() { return Record().dicStageData[Record().currentStage]; }

    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("varnok-hand-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::unique_ptr<DataServices> services;
    DataPlayer* player = nullptr;
};

}  // namespace Varnok::test
