#pragma once
// A scratch folder of small hand-made tables, baked from text rows, and the loading of table
// modules over them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "config/RowClass.h"
#include "engine/core/Files.h"
#include "framework/DataServices.h"

namespace Varnok::test {

/// Writes the baked form of a table given as text rows into `folder`/tables.
inline void WriteHandTable(const std::filesystem::path& folder, const std::string& name, const std::string& text) {
    const auto* rowClass = RowClasses::Find(name);
    ASSERT_TRUE(rowClass) << name;
    auto table = rowClass->create({});
    std::string error;
    ASSERT_TRUE(table->ParseText(text, error)) << error;
    auto bytes = table->ToBytes();
    engine::Files::WriteAtomic(folder / "tables" / (name + ".bytes"), std::string(bytes.begin(), bytes.end()));
}

class HandMadeTables : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(folder / "tables"); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Writes the baked form of a table given as text rows (cell 0 a label, cell 1 the id, then the cells).
    void Table(const std::string& name, const std::string& text) { WriteHandTable(folder, name, text); }
    // Preloads and loads the given modules in order; false when a load raised, with its message kept.
    template <class... M>
    bool Load(DataServices& services) {
        (services.data->Manager().AddData<M>(), ...);
        try {
            services.PreloadAndLoad();
        } catch (const std::exception& e) {
            error = e.what();
            return false;
        }
        return true;
    }

    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("varnok-tables-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
         std::to_string(getpid()));
    std::string error;
};

}  // namespace Varnok::test
