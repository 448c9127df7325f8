#pragma once
// The game's table row classes by name: what the loader, the baker and the tests know of each.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/services/DataTable.h"

/// Declares a row's columns once, after `Id`, in file order. The list drives the text reader, the
/// byte reader and writer, and gives the column names for messages and lookups by name.
#define VARNOK_COLUMNS(...)      \
    void Columns(auto& column) { \
        column(__VA_ARGS__);     \
    }                            \
    static constexpr std::string_view ColumnList = #__VA_ARGS__;

/// Registers a row class under "Varnok." + its class name; its table has the name without "DR".
#define VARNOK_ROW(Class) \
    [[maybe_unused]] inline const bool kRegistered##Class = ::Varnok::RowClasses::Register<Class>(#Class)

namespace Varnok {

/// One cell value of any of the five column types.
using Cell = std::variant<int, float, bool, std::string, std::vector<int>>;

/// What is known of one row class without its type.
struct RowClassInfo {
    std::string fullName;              // "Varnok.DRMachine"
    std::string tableName;             // "Machine"
    std::vector<int> noteCells;        // cells after cell 1 that no column reads
    std::vector<std::string> columns;  // column names, "Id" first
    std::function<std::unique_ptr<engine::DataTableBase>(const std::string& ownName)> create;
    /// Every row of a table of this class as its cells, in file order and column order.
    std::function<std::vector<std::vector<Cell>>(const engine::DataTableBase& table)> cells;
};

/// The column names of a `VARNOK_COLUMNS` list, with "Id" first.
std::vector<std::string> SplitColumnList(std::string_view list);

/// The cells of one row, in column order.
template <class T>
std::vector<Cell> RowCells(const T& row) {
    std::vector<Cell> cells;
    auto collect = [&cells](auto&... columns) { (cells.emplace_back(columns), ...); };
    // Columns() hands out mutable references; collecting only reads them.
    auto& self = const_cast<T&>(row);
    collect(self.Id);
    self.Columns(collect);
    return cells;
}

/// The registry of every row class of the game.
class RowClasses {
public:
    template <class T>
    static bool Register(std::string_view className) {
        RowClassInfo info;
        info.fullName = std::string("Varnok.") + std::string(className);
        info.tableName = std::string(className.substr(2));
        info.noteCells.assign(T::NoteCells.begin(), T::NoteCells.end());
        info.columns = SplitColumnList(T::ColumnList);
        info.create = [fullName = info.fullName](const std::string& ownName) {
            return std::make_unique<engine::DataTable<T>>(fullName, ownName);
        };
        info.cells = [](const engine::DataTableBase& table) {
            std::vector<std::vector<Cell>> rows;
            for (const auto& row : dynamic_cast<const engine::DataTable<T>&>(table).Rows())
                rows.push_back(RowCells(*row));
            return rows;
        };
        auto registerIn = [fullName = info.fullName](engine::RowRegistry& registry) { registry.Register<T>(fullName); };
        Add(std::move(info), std::move(registerIn));
        return true;
    }

    /// Every row class, sorted by table name.
    static const std::vector<RowClassInfo>& All();
    /// The row class of a table name ("Machine"), or null.
    static const RowClassInfo* Find(std::string_view tableName);
    /// Enters every row class into the table service's registry.
    static void RegisterAll(engine::RowRegistry& registry);

private:
    static void Add(RowClassInfo info, std::function<void(engine::RowRegistry&)> registerIn);
};

/// The first difference between two tables of one row class, as "row 3 (Id 7), column Name: 'a' against 'b'";
/// empty when they hold the same rows. Floats compare by their bits.
std::string CompareTables(const RowClassInfo& rowClass, const engine::DataTableBase& a, const engine::DataTableBase& b);

/// A cell as text, for messages.
std::string CellText(const Cell& cell);

}  // namespace Varnok
