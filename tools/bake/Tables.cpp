// The table baker: reads a table's text form with its row class and writes the byte form the game loads.

#include <fmt/format.h>

#include <span>

#include "Folders.h"
#include "config/RowClass.h"
#include "engine/core/TextLines.h"

namespace bake {
namespace {

// The cells of one text line.
std::vector<std::string> Cells(std::string_view line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    while (true) {
        std::size_t tab = line.find('\t', start);
        cells.emplace_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return cells;
        start = tab + 1;
    }
}

// A comment line "#Note<TAB>Id<TAB>..." names the cells; it must name the row class's columns in their cells.
void CheckHeader(const fs::path& file, const std::string& text, const Varnok::RowClassInfo& rowClass) {
    engine::ForEachLine(text, [&](std::string_view row, int line) {
        if (row[0] != '#') return;
        auto cells = Cells(row.substr(1));
        if (cells.size() < 2 || cells[1] != "Id") return;
        std::size_t column = 0;
        for (std::size_t cell = 1; cell < cells.size() && column < rowClass.columns.size(); ++cell) {
            bool note = std::find(rowClass.noteCells.begin(), rowClass.noteCells.end(), static_cast<int>(cell)) !=
                        rowClass.noteCells.end();
            if (note) continue;
            if (cells[cell] != rowClass.columns[column])
                throw BakeError(file, line,
                                fmt::format("cell {} is named '{}' but the row class reads column '{}' there", cell,
                                            cells[cell], rowClass.columns[column]));
            ++column;
        }
        if (column < rowClass.columns.size())
            throw BakeError(file, line, fmt::format("the header lacks column '{}'", rowClass.columns[column]));
    });
}

}  // namespace

BakeResult BakeTable(const BakeContext& ctx, const Unit& unit) {
    const std::string& file = unit.inputs.front();
    fs::path source = ctx.source / file;
    std::string name = fs::path(file).stem().string();
    const Varnok::RowClassInfo* rowClass = Varnok::RowClasses::Find(name);
    if (!rowClass) throw BakeError(source, 1, fmt::format("no row class reads a table named '{}'", name));

    std::string text = ReadFile(source);
    CheckHeader(source, text, *rowClass);
    auto table = rowClass->create({});
    std::string error;
    if (!table->ParseText(text, error)) throw BakeError(source, table->FailedLine(), error);

    auto bytes = table->ToBytes();
    // The byte form must give back exactly the rows of the text form.
    auto check = rowClass->create({});
    if (!check->ParseBytes(bytes, error)) throw BakeError(source, 1, "the byte form does not read back: " + error);
    if (auto difference = Varnok::CompareTables(*rowClass, *table, *check); !difference.empty())
        throw BakeError(source, 1, "the byte form reads back differently: " + difference);

    std::string output = (fs::path(file).parent_path() / (name + ".bytes")).generic_string();
    fs::create_directories((ctx.out / output).parent_path());
    WriteFile(ctx.out / output, std::string(bytes.begin(), bytes.end()));
    return {{output}, {}};
}

}  // namespace bake
