#pragma once
// The content checks: what the bake refuses because the game cannot work with it, found after everything is baked.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Bake.h"
#include "config/EconomyRows.h"
#include "config/FishFarmRows.h"
#include "config/FrameworkRows.h"
#include "config/ManagerRows.h"
#include "config/ProductionRows.h"
#include "config/RowClass.h"
#include "config/WorkshopRows.h"
#include "engine/anim/SkeletonData.h"
#include "engine/services/DataTable.h"

namespace bake {

/// One problem of the content, printed as `file:line: reason`.
struct Problem {
    fs::path file;
    int line = 0;
    std::string reason;
};

/// One table as its row class read it, with the line of every row.
struct LoadedTable {
    const Varnok::RowClassInfo* rowClass = nullptr;
    std::unique_ptr<engine::DataTableBase> table;
    fs::path file;
    int headerLine = 1;
    std::vector<int> lines;                        // of the rows, in file order
    std::map<int, int> lineOfId;                   // row id -> line
    std::vector<std::vector<Varnok::Cell>> cells;  // the typed rows as cells, for rules written against column names
};

/// One configuration line: its value and where it stands.
struct ConfigValue {
    std::string value;
    int line = 0;
};

/// Everything the checks read: the typed tables, texts, configuration, atlas indexes, skeletons and sounds. A
/// source folder may hold only part of the content; a rule runs only when what it reads is there.
class Content {
public:
    static Content Load(const BakeContext& ctx, std::vector<Problem>& problems);

    fs::path source, out;
    std::map<std::string, LoadedTable, std::less<>> tables;
    bool hasTexts = false, hasConfig = false, hasArt = false, hasAudio = false;
    fs::path configFile;
    std::map<std::string, ConfigValue, std::less<>> config;
    std::map<std::string, std::set<std::string>, std::less<>> atlases;                          // atlas -> sprite names
    std::map<std::string, std::shared_ptr<const engine::SkeletonData>, std::less<>> skeletons;  // by file stem
    std::set<std::string> audio;  // audio/<path> without extension

    const LoadedTable* Find(std::string_view name) const;
    /// The typed table, or null when the folder has none of that name.
    template <class T>
    const engine::DataTable<T>* Get(std::string_view name) const {
        const LoadedTable* t = Find(name);
        return t ? dynamic_cast<const engine::DataTable<T>*>(t->table.get()) : nullptr;
    }
    bool Has(std::string_view table, int id) const;
    /// The number the configuration value holds, or `fallback` when it is absent or no number.
    double Number(std::string_view key, double fallback) const;
};

/// Collects problems against rows and tables.
class Problems {
public:
    Problems(const Content& content, std::vector<Problem>& out, std::vector<std::string>& warnings)
        : content_(content), out_(out), warnings_(warnings) {}
    /// Against the row with this id of a table.
    void Row(std::string_view table, int id, std::string reason);
    /// Against a table as a whole: its header line.
    void Table(std::string_view table, std::string reason);
    /// Against a configuration key (or the file's first line when the key is missing).
    void Config(std::string_view key, std::string reason);
    void At(fs::path file, int line, std::string reason) { out_.push_back({std::move(file), line, std::move(reason)}); }
    /// Said, but the bake goes on.
    void Warn(std::string what) { warnings_.push_back(std::move(what)); }

private:
    const Content& content_;
    std::vector<Problem>& out_;
    std::vector<std::string>& warnings_;
};

/// The groups of rules, one file each.
void CheckReferences(const Content& content, Problems& problems);
void CheckAssetNames(const Content& content, Problems& problems);
void CheckTexts(const Content& content, Problems& problems);
void CheckRewards(const Content& content, Problems& problems);
void CheckProduction(const Content& content, Problems& problems);
void CheckManagers(const Content& content, Problems& problems);
void CheckEconomy(const Content& content, Problems& problems);
void CheckFramework(const Content& content, Problems& problems);
void CheckReach(const Content& content, Problems& problems);

/// Runs every group on the baked folder; the problems come in group order.
std::vector<Problem> RunChecks(const BakeContext& ctx, std::vector<std::string>& warnings);

/// The integers of a "|" or "," separated text; false when a piece is no integer.
bool SplitInts(std::string_view text, char separator, std::vector<long long>& out);
std::vector<std::string> SplitText(std::string_view text, char separator);

}  // namespace bake
