#pragma once
// Read-only designer tables: rows by id, read from a byte file of records or from tab-separated text.

#include <algorithm>
#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Archive.h"
#include "engine/core/Ref.h"

namespace engine {

class Resources;

/// What table files, row classes and the loader agree on: the row class a table name stands for,
/// the separators of the text form and its int-list cells.
struct DataTableExtension {
    /// A table "P" (or "P_Name") is read by the row class "Varnok.DR" + P.
    static constexpr const char* DataRowClassPrefixName = "Varnok.DR";
    /// A text row splits into cells at every tab ...
    static constexpr char DataSplitSeparators = '\t';
    /// ... and each cell loses its leading and trailing double quotes.
    static constexpr char DataTrimSeparators = '"';

    /// Decimal integers separated by ","; an empty text is not a list.
    static std::vector<int> ParseInt32Array(std::string_view text);
};

/// Splits one text row into its cells and converts them, skipping the cells no column reads.
class TextColumns {
public:
    /// `noteCells` lists cells after cell 1 that hold designer notes; cell 0 is always a note.
    TextColumns(std::string_view line, std::span<const int> noteCells);

    void Read(int& value);
    void Read(std::string& value);
    void Read(bool& value);
    void Read(float& value);
    void Read(std::vector<int>& value);

    template <class... C>
    void operator()(C&... columns) {
        (Read(columns), ...);
    }

    static int ParseInt(std::string_view text);
    static float ParseFloat(std::string_view text);
    static bool ParseBool(std::string_view text);

private:
    std::string_view Next();

    std::vector<std::string_view> cells_;
    std::span<const int> noteCells_;
    std::size_t next_ = 1;
};

/// The int-list column of a record: a plain 4-byte count, then that many 4-byte items.
struct BinaryReaderExtension {
    static std::vector<int> ReadInt32Array(ByteReader& reader) { return reader.ReadIntList(); }
};

/// Reads one record's columns in declaration order.
class ByteColumns {
public:
    explicit ByteColumns(ByteReader& reader) : reader_(reader) {}
    void Read(int& value) { value = reader_.Read7BitInt(); }
    void Read(std::string& value) { value = reader_.ReadString(); }
    void Read(bool& value) { value = reader_.ReadBool(); }
    void Read(float& value) { value = reader_.ReadFloat(); }
    void Read(std::vector<int>& value) { value = BinaryReaderExtension::ReadInt32Array(reader_); }
    template <class... C>
    void operator()(C&... columns) {
        (Read(columns), ...);
    }

private:
    ByteReader& reader_;
};

/// Writes one record's columns in declaration order, for the baker.
class ByteWriterColumns {
public:
    explicit ByteWriterColumns(ByteWriter& writer) : writer_(writer) {}
    void Write(int value) { writer_.Write7BitInt(value); }
    void Write(const std::string& value) { writer_.WriteString(value); }
    void Write(bool value) { writer_.WriteBool(value); }
    void Write(float value) { writer_.WriteFloat(value); }
    void Write(const std::vector<int>& value) { writer_.WriteIntList(value); }
    template <class... C>
    void operator()(C&... columns) {
        (Write(columns), ...);
    }

private:
    ByteWriter& writer_;
};

/// Base of every row class. The derived class lists its columns once in `Columns(auto& column)`;
/// that list drives the text reader, the byte reader and the byte writer. A table whose text form
/// holds designer notes besides cell 0 names them: `static constexpr std::array NoteCells{2, 10};`.
template <class T>
struct Row {
    int Id = 0;
    static constexpr std::array<int, 0> NoteCells{};

    /// Fills the row from one text line; a missing or unconvertible cell raises.
    bool ParseDataRow(std::string_view line) {
        TextColumns column(line, std::span<const int>(T::NoteCells));
        column(Id);
        static_cast<T*>(this)->Columns(column);
        return true;
    }
    /// Fills the row from one record; bytes after the last column are ignored.
    bool ParseDataRow(std::span<const std::uint8_t> record) {
        ByteReader reader(record);
        ByteColumns column(reader);
        column(Id);
        static_cast<T*>(this)->Columns(column);
        return true;
    }
    /// Appends the row's record without its length.
    void WriteDataRow(ByteWriter& writer) const {
        ByteWriterColumns column(writer);
        // Columns() hands out mutable references; the writer only reads them.
        auto& self = const_cast<T&>(static_cast<const T&>(*this));
        column(self.Id);
        self.Columns(column);
    }
};

/// A table without its row type: what the loader and the baker work with.
class DataTableBase {
public:
    DataTableBase(std::string rowClassName, std::string name)
        : rowClassName_(std::move(rowClassName)), name_(std::move(name)) {}
    virtual ~DataTableBase() = default;

    const std::string& Name() const { return name_; }
    /// The row class's full name, followed by "." and the table's own name when it has one.
    std::string FullName() const { return name_.empty() ? rowClassName_ : rowClassName_ + "." + name_; }
    virtual std::size_t Count() const = 0;

    /// Reads every record of the byte form; on failure `error` holds the message and false returns.
    bool ParseBytes(std::span<const std::uint8_t> bytes, std::string& error);
    /// Reads every row line of the text form, the same way.
    bool ParseText(std::string_view text, std::string& error);
    /// The line (from 1) at which the last ParseText failed, for the baker's messages; 0 after a success.
    int FailedLine() const { return failedLine_; }
    /// The byte form of every row in order, each record preceded by its length.
    virtual std::vector<std::uint8_t> ToBytes() const = 0;

protected:
    /// Raises the error of a second row with the id `id`.
    [[noreturn]] void DuplicateRow(int id) const;
    /// Parses one row and adds it; raises on a duplicate id.
    virtual bool AddFromBytes(std::span<const std::uint8_t> record) = 0;
    virtual bool AddFromText(std::string_view line) = 0;

private:
    std::string rowClassName_;
    std::string name_;
    int failedLine_ = 0;
};

/// The rows of one table by id, in file order. Row addresses stay valid for the table's life.
template <class T>
class DataTable : public DataTableBase {
public:
    using DataTableBase::DataTableBase;

    std::size_t Count() const override { return rows_.size(); }
    /// The row with this id, or null.
    const T* Get(int id) const {
        auto it = byId_.find(id);
        return it == byId_.end() ? nullptr : it->second;
    }
    bool Has(int id) const { return byId_.count(id) != 0; }
    /// All rows in file order.
    const std::vector<std::unique_ptr<T>>& Rows() const { return rows_; }
    /// Adds a row; a second row with the same id raises.
    void Add(std::unique_ptr<T> row) {
        if (!byId_.emplace(row->Id, row.get()).second) DuplicateRow(row->Id);
        rows_.push_back(std::move(row));
    }

    std::vector<std::uint8_t> ToBytes() const override {
        ByteWriter out;
        for (auto& row : rows_) {
            ByteWriter record;
            row->WriteDataRow(record);
            out.Write7BitInt(static_cast<std::int32_t>(record.Bytes().size()));
            out.WriteBytes(record.Bytes());
        }
        return out.Take();
    }

protected:
    bool AddFromBytes(std::span<const std::uint8_t> record) override { return AddParsed(record); }
    bool AddFromText(std::string_view line) override { return AddParsed(line); }

private:
    template <class Source>
    bool AddParsed(Source source) {
        auto row = std::make_unique<T>();
        if (!row->ParseDataRow(source)) return false;
        Add(std::move(row));
        return true;
    }

    std::vector<std::unique_ptr<T>> rows_;
    std::unordered_map<int, T*> byId_;
};

/// The row classes that tables can be created for, by full name ("Varnok.DR" + table name).
class RowRegistry {
public:
    using Factory = std::function<std::unique_ptr<DataTableBase>(const std::string& tableName)>;

    template <class T>
    void Register(const std::string& fullName) {
        factories_[fullName] = [fullName](const std::string& tableName) {
            return std::make_unique<DataTable<T>>(fullName, tableName);
        };
    }
    const Factory* Find(const std::string& fullName) const {
        auto it = factories_.find(fullName);
        return it == factories_.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, Factory> factories_;
};

/// Owns the tables and loads them as assets through the resource service.
class DataTables : public Trackable {
public:
    using Success = std::function<void(const std::string& assetName, const std::any& user)>;
    using Failure = std::function<void(const std::string& assetName, const std::string& error, const std::any& user)>;
    static constexpr int kLoadPriority = 100;

    /// Loads "tables/<name>.txt" when the resources are the editor's sources, else "tables/<name>.bytes".
    DataTables(const RowRegistry& registry, Resources& resources);
    /// `fromBytes` picks the asset each load asks for: "tables/<name>.bytes", else ".txt".
    DataTables(const RowRegistry& registry, Resources& resources, bool fromBytes)
        : registry_(registry), resources_(resources), fromBytes_(fromBytes) {}

    /// Called for every finished load, on the main thread.
    void SetCallbacks(Success success, Failure failure) {
        success_ = std::move(success);
        failure_ = std::move(failure);
    }

    /// Creates a table for a registered row class; a second table of that class and name raises.
    DataTableBase& Create(const std::string& rowClassName, const std::string& tableName = {});
    DataTableBase* Find(const std::string& rowClassName, const std::string& tableName = {}) const;
    template <class T>
    const DataTable<T>* Get(const std::string& rowClassName, const std::string& tableName = {}) const {
        return dynamic_cast<const DataTable<T>*>(Find(rowClassName, tableName));
    }
    void Destroy(const std::string& rowClassName, const std::string& tableName = {});

    /// Starts loading the table `name` ("Machine", or "Machine_Extra" for an own name); the result
    /// comes back through the callbacks with `user`. A bad name or an unknown row class only logs
    /// a warning, which is also returned; then no callback follows.
    std::optional<std::string> LoadDataTable(const std::string& name, std::any user);

    /// Fills a table from an asset's bytes: the byte form when the name ends with ".bytes", else text.
    static bool Read(DataTableBase& table, const std::string& assetName, std::span<const std::uint8_t> bytes,
                     std::string& error);

    std::string AssetName(const std::string& name) const;

private:
    const RowRegistry& registry_;
    Resources& resources_;
    bool fromBytes_;
    Success success_;
    Failure failure_;
    std::map<std::string, std::unique_ptr<DataTableBase>> tables_;
};

}  // namespace engine
