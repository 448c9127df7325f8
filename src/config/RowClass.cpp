/*
 * Collects every row class into one list sorted by table name and answers lookups and table
 * comparisons from it. Each VARNOK_ROW variable calls Add while static variables are initialised,
 * so the list fills before normal lookups begin. Entries holds the full records with their
 * registration functions, while Infos holds a copy of the descriptions alone, which All and Find
 * hand out. RegisterAll later replays the stored functions on a registry, and CompareTables works
 * on cells, without knowing the row type.
 */
#include "config/RowClass.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <bit>
#include <cstdint>

// Every topic header is included here, so that linking the registry links every row class with it.
#include "config/EconomyRows.h"
#include "config/FishFarmRows.h"
#include "config/FrameworkRows.h"
#include "config/ManagerRows.h"
#include "config/ProductionRows.h"
#include "config/WorkshopRows.h"

namespace Varnok {
namespace {

struct Entry {
    RowClassInfo info;
    std::function<void(engine::RowRegistry&)> registerIn;
};

// A function-local static is built on first use, so a registration from any translation unit finds
// a live list whatever the initialisation order.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

std::vector<RowClassInfo>& Infos() {
    static std::vector<RowClassInfo> infos;
    return infos;
}

bool SameCell(const Cell& a, const Cell& b) {
    if (a.index() != b.index()) return false;
    // Floats compare bit for bit, so that -0 differs from 0 and a NaN equals itself.
    if (const float* x = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

}  // namespace

// Turns the stringized macro arguments into names: "Name, Exp" gives Id, Name, Exp. Blanks after
// commas are trimmed, and an empty list leaves just Id.
std::vector<std::string> SplitColumnList(std::string_view list) {
    std::vector<std::string> names{"Id"};
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t comma = list.find(',', start);
        std::string_view name = list.substr(start, comma == std::string_view::npos ? list.npos : comma - start);
        while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
        while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
        if (!name.empty()) names.emplace_back(name);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return names;
}

void RowClasses::Add(RowClassInfo info, std::function<void(engine::RowRegistry&)> registerIn) {
    auto& entries = Entries();
    auto at = std::lower_bound(entries.begin(), entries.end(), info.tableName,
                               [](const Entry& e, const std::string& name) { return e.info.tableName < name; });
    if (at != entries.end() && at->info.tableName == info.tableName) return;  // one class, many translation units
    entries.insert(at, Entry{std::move(info), std::move(registerIn)});
    // Rebuilding the copy keeps both lists in the same order, but invalidates pointers that Find
    // returned earlier.
    auto& infos = Infos();
    infos.clear();
    for (const auto& e : entries) infos.push_back(e.info);
}

const std::vector<RowClassInfo>& RowClasses::All() {
    return Infos();
}

const RowClassInfo* RowClasses::Find(std::string_view tableName) {
    for (const auto& info : Infos())
        if (info.tableName == tableName) return &info;
    return nullptr;
}

void RowClasses::RegisterAll(engine::RowRegistry& registry) {
    for (const auto& entry : Entries()) entry.registerIn(registry);
}

std::string CellText(const Cell& cell) {
    return std::visit(
        [](const auto& value) -> std::string {
            using V = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<V, std::string>) {
                return "'" + value + "'";
            } else if constexpr (std::is_same_v<V, std::vector<int>>) {
                // Joined without brackets, so {1, 2} reads 1,2 and an empty list reads as empty
                // text.
                return fmt::format("{}", fmt::join(value, ","));
            } else {
                return fmt::format("{}", value);
            }
        },
        cell);
}

std::string CompareTables(const RowClassInfo& rowClass, const engine::DataTableBase& a,
                          const engine::DataTableBase& b) {
    auto left = rowClass.cells(a);
    auto right = rowClass.cells(b);
    // Checked first, because the loop below indexes both sides by the left table's row count.
    if (left.size() != right.size()) return fmt::format("{} rows against {}", left.size(), right.size());
    for (std::size_t r = 0; r < left.size(); ++r) {
        for (std::size_t c = 0; c < left[r].size(); ++c) {
            if (SameCell(left[r][c], right[r][c])) continue;
            // Rows count from 1 in the message, and the Id comes from the left table; cell 0 is
            // the Id, as RowCells collects it first.
            return fmt::format("row {} (Id {}), column {}: {} against {}", r + 1, CellText(left[r][0]),
                               rowClass.columns[c], CellText(left[r][c]), CellText(right[r][c]));
        }
    }
    return {};
}

}  // namespace Varnok
