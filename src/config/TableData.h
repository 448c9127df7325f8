#pragma once
// The shared parts of the read-only table modules: row wrappers, an index in file order, and a
// module that requests one table and wraps each of its rows.

#include <fmt/format.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/DataBase.h"

namespace Varnok {

/// Base of a row wrapper: a reference to one row, which the table service owns.
template <class R>
class RowData {
public:
    explicit RowData(const R& row) : row_(&row) {}
    int Id() const { return row_->Id; }
    /// Every column of the row, as stored.
    const R& Row() const { return *row_; }

private:
    const R* row_;
};

/// Wrappers by id in the order they were added; addresses stay valid until Clear().
template <class W>
class DataIndex {
public:
    W& Add(int id, std::unique_ptr<W> wrapper) {
        W& added = *wrapper;
        if (!byId_.emplace(id, &added).second) throw std::runtime_error(fmt::format("Id {} is already indexed.", id));
        order_.push_back(std::move(wrapper));
        ids_.push_back(id);
        return added;
    }
    /// The wrapper of `id`, or null.
    const W* Find(int id) const {
        auto it = byId_.find(id);
        return it == byId_.end() ? nullptr : it->second;
    }
    /// A new list of every wrapper, in the order added.
    std::vector<const W*> All() const {
        std::vector<const W*> all;
        all.reserve(order_.size());
        for (const auto& w : order_) all.push_back(w.get());
        return all;
    }
    /// A new list of every id, in the order added.
    std::vector<int> Ids() const { return ids_; }
    std::size_t Count() const { return order_.size(); }
    void Clear() {
        byId_.clear();
        order_.clear();
        ids_.clear();
    }

private:
    std::vector<std::unique_ptr<W>> order_;
    std::vector<int> ids_;
    std::unordered_map<int, W*> byId_;
};

/// The loaded table of row class R, or the error "Can not get data table <name>".
template <class R>
const engine::DataTable<R>& RequireTable(const std::string& tableName);
/// The loaded table of row class R, or the error `missingMessage`.
template <class R>
const engine::DataTable<R>& RequireTable(const std::string& tableName, const char* missingMessage);

/// A module over one table: requests it at preload and wraps every row in file order at load.
/// `W` is built from a row; `releaseOnUnload` destroys the table and the index when unloaded.
template <class R, class W>
class TableData : public DataBase {
public:
    /// The largest row id read at load; 0 for an empty table.
    int MaxLevel() const { return maxLevel_; }
    std::size_t Count() const { return index_.Count(); }

protected:
    TableData(std::string tableName, bool releaseOnUnload)
        : tableName_(std::move(tableName)), releaseOnUnload_(releaseOnUnload) {}

    void OnPreload() override { LoadDataTable(tableName_); }
    void OnLoad() override {
        maxLevel_ = 0;
        index_.Clear();
        for (const auto& row : RequireTable<R>(tableName_).Rows()) {
            index_.Add(row->Id, std::make_unique<W>(*row));
            if (row->Id > maxLevel_) maxLevel_ = row->Id;
        }
        OnIndexed();
    }
    void OnUnload() override {
        if (!releaseOnUnload_) return;
        DestroyTable(tableName_);
        index_.Clear();
    }
    /// Runs after the index is built, for modules with a further index.
    virtual void OnIndexed() {}

    const W* Find(int id) const { return index_.Find(id); }
    std::vector<const W*> All() const { return index_.All(); }
    std::vector<int> Ids() const { return index_.Ids(); }

private:
    std::string tableName_;
    bool releaseOnUnload_;
    DataIndex<W> index_;
    int maxLevel_ = 0;
};

template <class R>
const engine::DataTable<R>& RequireTable(const std::string& tableName) {
    const auto* table = DataBase::Table<R>(tableName);
    if (!table) throw std::runtime_error("Can not get data table " + tableName);
    return *table;
}

template <class R>
const engine::DataTable<R>& RequireTable(const std::string& tableName, const char* missingMessage) {
    const auto* table = DataBase::Table<R>(tableName);
    if (!table) throw std::runtime_error(missingMessage);
    return *table;
}

/// Splits a text on `separator`, keeping every piece: an empty text is one empty piece.
std::vector<std::string> SplitKeepingEmpty(const std::string& text, char separator);
/// Splits a text on "|", keeping every piece.
inline std::vector<std::string> SplitBars(const std::string& text) {
    return SplitKeepingEmpty(text, '|');
}
/// A releasing module over one table whose missing table raises the module's own message.
template <class R, class W>
class CheckedTableData : public TableData<R, W> {
protected:
    CheckedTableData(const std::string& tableName, std::string missingMessage)
        : TableData<R, W>(tableName, true), tableName_(tableName), missingMessage_(std::move(missingMessage)) {}
    void OnLoad() override {
        if (!DataBase::Table<R>(tableName_)) throw std::runtime_error(missingMessage_);
        TableData<R, W>::OnLoad();
    }

private:
    std::string tableName_;
    std::string missingMessage_;
};

}  // namespace Varnok
