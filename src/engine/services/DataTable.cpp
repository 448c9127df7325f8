/*
 * Turns table files into rows and loads them by name. LoadDataTable derives a row class and a
 * table name from the given name, creates the empty table, then asks the resource service for the
 * file. When the bytes arrive, Read picks the record or the text parser, which hands each piece to
 * the typed table through AddFromBytes or AddFromText. Text rows pass through TextColumns, whose
 * parsers raise on a bad cell; ParseBytes and ParseText turn such exceptions into a logged warning
 * and a false result. Rows added before a failure stay in the table.
 */
#include "engine/services/DataTable.h"

#include <fmt/format.h>

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/TextLines.h"
#include "engine/services/Resources.h"

namespace engine {
namespace {

// Strips every quote at both ends, not just one pair, and leaves inner ones: ""a"b" becomes a"b.
std::string_view TrimQuotes(std::string_view cell) {
    constexpr char quote = DataTableExtension::DataTrimSeparators;
    while (!cell.empty() && cell.front() == quote) cell.remove_prefix(1);
    while (!cell.empty() && cell.back() == quote) cell.remove_suffix(1);
    return cell;
}

std::string_view TrimSpaces(std::string_view text) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

// The cells are views into the line and the note list is a span, so the data behind both must
// outlive this object. Two tabs give three cells, and an empty cell still counts.
TextColumns::TextColumns(std::string_view line, std::span<const int> noteCells) : noteCells_(noteCells) {
    std::size_t start = 0;
    while (true) {
        std::size_t tab = line.find(DataTableExtension::DataSplitSeparators, start);
        cells_.push_back(TrimQuotes(line.substr(start, tab == std::string_view::npos ? line.npos : tab - start)));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
}

// Counting starts at cell 1, and cells listed as notes are passed over: with notes 2 and 10 the
// columns come from cells 1, 3 to 9, then 11 onwards.
std::string_view TextColumns::Next() {
    while (std::find(noteCells_.begin(), noteCells_.end(), static_cast<int>(next_)) != noteCells_.end()) ++next_;
    if (next_ >= cells_.size())
        throw std::runtime_error(fmt::format("Cell {} is missing: the row has {} cells.", next_, cells_.size()));
    return cells_[next_++];
}

int TextColumns::ParseInt(std::string_view text) {
    auto t = TrimSpaces(text);
    // from_chars refuses a plus sign, so one is dropped here; +-5 keeps its plus and fails below.
    if (t.size() > 1 && t[0] == '+' && t[1] != '-') t.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // Stopping before the end is an error too, so 12abc is refused, as are an empty cell and a
    // number outside the int range.
    if (t.empty() || ec != std::errc() || end != t.data() + t.size())
        throw std::runtime_error(fmt::format("'{}' is not an int.", text));
    return value;
}

float TextColumns::ParseFloat(std::string_view text) {
    auto t = TrimSpaces(text);
    if (t.size() > 1 && t[0] == '+' && t[1] != '-') t.remove_prefix(1);
    float value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value, std::chars_format::general);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size())
        throw std::runtime_error(fmt::format("'{}' is not a number.", text));
    return value;
}

bool TextColumns::ParseBool(std::string_view text) {
    // The text is lowered but not trimmed, so TRUE matches and a cell with a space around the word
    // raises.
    auto is = [&](std::string_view word) {
        return text.size() == word.size() && std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == b;
               });
    };
    if (is("true")) return true;
    if (is("false")) return false;
    throw std::runtime_error(fmt::format("'{}' is not True or False.", text));
}

std::vector<int> DataTableExtension::ParseInt32Array(std::string_view text) {
    std::vector<int> values;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = text.find(',', start);
        // The text 3,5 gives two numbers, while a trailing comma leaves an empty last piece, on
        // which ParseInt raises.
        values.push_back(
            TextColumns::ParseInt(text.substr(start, comma == std::string_view::npos ? text.npos : comma - start)));
        if (comma == std::string_view::npos) return values;
        start = comma + 1;
    }
}

void TextColumns::Read(int& value) {
    value = ParseInt(Next());
}
void TextColumns::Read(std::string& value) {
    value = std::string(Next());
}
void TextColumns::Read(bool& value) {
    value = ParseBool(Next());
}
void TextColumns::Read(float& value) {
    value = ParseFloat(Next());
}
void TextColumns::Read(std::vector<int>& value) {
    value = DataTableExtension::ParseInt32Array(Next());
}

void DataTableBase::DuplicateRow(int id) const {
    throw std::runtime_error(fmt::format("Already exist '{0}' in data table '{1}'.", id, FullName()));
}

bool DataTableBase::ParseBytes(std::span<const std::uint8_t> bytes, std::string& error) {
    ByteReader reader(bytes);
    try {
        while (!reader.AtEnd()) {
            // Each record carries its length in front, so the row gets exactly its own bytes and
            // the next record starts right after them, however many the columns used.
            std::int32_t length = reader.Read7BitInt();
            if (length < 0) throw ArchiveError(fmt::format("Record length {} is negative.", length));
            auto record = reader.ReadBytes(static_cast<std::size_t>(length));
            bool parsed = false;
            // Only archive errors gain the table's name here; a duplicate id passes to the outer
            // handler, its message naming the table already.
            try {
                parsed = AddFromBytes(record);
            } catch (const ArchiveError& e) {
                throw std::runtime_error(fmt::format(
                    "Can not parse data row bytes for data table '{0}' with exception '{1}'.", FullName(), e.what()));
            }
            if (!parsed) {
                error = "Can not parse data row bytes.";
                Log::Warning("{}", error);
                return false;
            }
        }
    } catch (const std::exception& e) {
        error = e.what();
        Log::Warning("{}", error);
        return false;
    }
    return true;
}

bool DataTableBase::ParseText(std::string_view text, std::string& error) {
    try {
        failedLine_ = 0;
        return ForEachLine(text, [&](std::string_view line, int number) {
            if (line.front() == '#') return true;
            // The number is set before the row is parsed and cleared after it succeeds, so both
            // ways of failing, a false result and an exception, leave it at the bad line.
            failedLine_ = number;
            bool parsed = false;
            try {
                parsed = AddFromText(line);
            } catch (const std::exception& e) {
                throw std::runtime_error(fmt::format(
                    "Can not parse data row string for data table '{0}' with exception '{1}'.", FullName(), e.what()));
            }
            if (!parsed) {
                error = fmt::format("Can not parse data row string '{0}'.", line);
                Log::Warning("{}", error);
                return false;
            }
            failedLine_ = 0;
            return true;
        });
    } catch (const std::exception& e) {
        error = fmt::format("Can not parse data table string with exception '{0}'.", e.what());
        Log::Warning("{}", error);
        return false;
    }
}

namespace {
// The newline keeps the two parts apart: without it, class A with table BC and class AB with table
// C would share a key.
std::string TableKey(const std::string& rowClassName, const std::string& tableName) {
    return rowClassName + "\n" + tableName;
}
}  // namespace

DataTables::DataTables(const RowRegistry& registry, Resources& resources)
    : DataTables(registry, resources, resources.Mode() != ResourceMode::Editor) {}

DataTableBase& DataTables::Create(const std::string& rowClassName, const std::string& tableName) {
    const auto* factory = registry_.Find(rowClassName);
    if (!factory)
        throw std::runtime_error(fmt::format("Can not get data row type with class name '{0}'.", rowClassName));
    // Indexing adds an empty slot. If the factory throws, the slot stays null, which Find reports
    // as no table and a later Create can fill.
    auto& slot = tables_[TableKey(rowClassName, tableName)];
    if (slot) {
        throw std::runtime_error(fmt::format("Already exist data table '{0}'.", slot->FullName()));
    }
    slot = (*factory)(tableName);
    return *slot;
}

DataTableBase* DataTables::Find(const std::string& rowClassName, const std::string& tableName) const {
    auto it = tables_.find(TableKey(rowClassName, tableName));
    return it == tables_.end() ? nullptr : it->second.get();
}

void DataTables::Destroy(const std::string& rowClassName, const std::string& tableName) {
    tables_.erase(TableKey(rowClassName, tableName));
}

std::string DataTables::AssetName(const std::string& name) const {
    // The asset keeps the whole name, own part included: Machine_Extra in text form is
    // tables/Machine_Extra.txt.
    return fmt::format("tables/{}.{}", name, fromBytes_ ? "bytes" : "txt");
}

bool DataTables::Read(DataTableBase& table, const std::string& assetName, std::span<const std::uint8_t> bytes,
                      std::string& error) {
    if (assetName.ends_with(".bytes")) return table.ParseBytes(bytes, error);
    return table.ParseText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
}

std::optional<std::string> DataTables::LoadDataTable(const std::string& name, std::any user) {
    auto refuse = [](std::string warning) {
        Log::Warning("{}", warning);
        return std::optional<std::string>(std::move(warning));
    };
    if (name.empty() || std::count(name.begin(), name.end(), '_') > 1) return refuse("Data table name is invalid.");
    // Machine_Extra splits into class Varnok.DRMachine and table name Extra; without an underscore
    // the whole name makes the class and the table name is empty.
    auto split = name.find('_');
    std::string rowClassName = DataTableExtension::DataRowClassPrefixName + name.substr(0, split);
    if (!registry_.Find(rowClassName))
        return refuse(fmt::format("Can not get data row type with class name '{0}'.", rowClassName));
    std::string tableName = split == std::string::npos ? std::string() : name.substr(split + 1);
    try {
        // The table exists, empty, from here on, and loading the same name again is refused until
        // Destroy removes it, even after a failed load.
        Create(rowClassName, tableName);
    } catch (const std::exception& e) {
        return refuse(e.what());
    }
    // The resource service may outlive this one: the callbacks check that it is still there.
    Ref<DataTables> self(this);
    auto loaded = [self, rowClassName, tableName](const std::string& asset, std::span<const std::uint8_t> bytes,
                                                  const std::any& user) {
        if (!self) return;
        // The table is looked up again: it may have been destroyed while the asset loaded.
        auto* table = self->Find(rowClassName, tableName);
        // This text is used only when the lookup gave null; a failing Read overwrites it.
        std::string error = "The data table was destroyed before its asset arrived.";
        if (table && Read(*table, asset, bytes, error)) {
            if (self->success_) self->success_(asset, user);
        } else if (self->failure_) {
            self->failure_(asset, error, user);
        }
    };
    auto failed = [self](const std::string& asset, const std::string& error, const std::any& user) {
        if (self && self->failure_) self->failure_(asset, error, user);
    };
    resources_.LoadAsset(AssetName(name), kLoadPriority, {std::move(loaded), std::move(failed)}, std::move(user));
    return std::nullopt;
}

}  // namespace engine
