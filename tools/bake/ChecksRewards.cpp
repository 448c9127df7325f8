// Reward texts: every part is three numbers that name something that exists, and shown rewards can be drawn.

#include <fmt/format.h>

#include <algorithm>

#include "Checks.h"

namespace bake {
namespace {

/// A column holding a reward text; `shown` when the game draws it, `parts` the number of parts it must have (0: any).
struct RewardColumn {
    // Each table and column pair must name a real text column: CheckRewards takes the column's
    // place in the row class as an index and reads the cell as a string.
    const char* table;
    const char* column;
    bool shown;
    int parts = 0;
};

// With parts 1, a text of two parts such as "1_6_100|3_12_1" is reported for its count, and both
// parts are still checked one by one. With 0, a text may have any number.
const std::vector<RewardColumn> kRewardColumns = {
    {"Stage", "StageReward", true, 1},
    {"Mission", "Reward", true, 1},
    {"ShopItem", "Item", true, 1},
    {"Package", "Reward", false},
    {"Package", "ShowReward", true},
    {"LumberPass", "FreeReward", true, 1},
    {"LumberPass", "PremiumReward", true, 1},
    {"LumberPassMission", "Reward", true, 1},
    {"SpecialDeliveryLv", "UpgradeReward", true, 1},
    {"SpecialDeliveryLv", "GachaInfo", true},
    {"WorkshopOrder", "ExtraReward", false},
};

// Configuration keys that hold reward texts; the campaign's is shown.
bool IsRewardKey(std::string_view key) {
    // The prefixes matter beyond this test: CheckRewards tells the two families apart by "adcamp_"
    // and holds them to different rules.
    return key.starts_with("adcamp_reward_") || key.starts_with("package_starter_reward_");
}

// Why the part cannot be granted, or empty.
std::string GrantProblem(const Content& content, long long type, long long id, long long count) {
    // A table that is not loaded passes, so a partial set of tables gives no false reports. Once
    // it is loaded, a miss reads like "3 12 names no ManagerCard row".
    auto exists = [&](const char* table, bool found) {
        return !content.Find(table) || found ? std::string() : fmt::format("{} {} names no {} row", type, id, table);
    };
    // Tested before the type, so a part with a count of 0 or less gets this message even when its
    // type or id is wrong too.
    if (count <= 0) return fmt::format("count {} is not above 0", count);
    switch (type) {
        case 1:
            return id >= 1 && id <= 10 ? "" : fmt::format("currency {} is not among 1-10", id);
        case 2: {
            auto* boxes = content.Get<Varnok::DRRandomBoxRatio>("RandomBoxRatio");
            // The id is a BoxID, which several rows can share, not a row id, so the rows are
            // scanned rather than asked for by id.
            bool found = boxes && std::any_of(boxes->Rows().begin(), boxes->Rows().end(),
                                              [&](const auto& row) { return row->BoxID == id; });
            return exists("RandomBoxRatio", found);
        }
        case 3:
            return exists("ManagerCard", content.Has("ManagerCard", int(id)));
        case 4: {
            auto* cards = content.Get<Varnok::DRManagerCard>("ManagerCard");
            // The id is a catalogue here, not a card: one card with that CatalogType is enough.
            bool found = cards && std::any_of(cards->Rows().begin(), cards->Rows().end(),
                                              [&](const auto& row) { return row->CatalogType == id; });
            return !cards || found ? "" : fmt::format("no card is in catalogue {}", id);
        }
        case 5:
            return id == 1 || id == 2 ? "" : fmt::format("production minutes {} are not of kind 1 or 2", id);
        case 6:
            return exists("Fish", content.Has("Fish", int(id)));
        case 7:
            return exists("Package", content.Has("Package", int(id)));
        case 8:
            return id == 1 || id == 4 || id == 6 ? "" : fmt::format("privilege {} is not 1, 4 or 6", id);
        // Passes with whatever id it has; only ShowProblem objects to type 10, so it can stand in
        // a column that is not shown.
        case 10:
            return "";
        default:
            return fmt::format("item type {} cannot be granted", type);
    }
}

// Why the game cannot draw the part, or empty.
std::string ShowProblem(long long type, long long id) {
    if (type == 8) return "a privilege cannot be shown";
    if (type == 10) return "a random fish cannot be shown";
    // Kind 2 can be granted but not drawn: "5_2_30" passes in Package.Reward and is reported in
    // Package.ShowReward.
    if (type == 5 && id != 1) return "production minutes of kind other than 1 cannot be shown";
    return {};
}

// Every problem of one reward text.
std::vector<std::string> RewardProblems(const Content& content, const std::string& text, bool shown, int parts) {
    std::vector<std::string> found;
    auto pieces = SplitText(text, '|');
    if (parts && int(pieces.size()) != parts)
        found.push_back(fmt::format("'{}' has {} parts, not {}", text, pieces.size(), parts));
    for (const auto& part : pieces) {
        std::vector<long long> n;
        // Must come before n[0] to n[2] are read. A malformed part is reported and skipped, and
        // the parts after it are still checked.
        if (!SplitInts(part, '_', n) || n.size() != 3) {
            found.push_back(fmt::format("'{}' is not three numbers type_id_count", part));
            continue;
        }
        std::string why = GrantProblem(content, n[0], n[1], n[2]);
        // A part gets one reason at most, and one that cannot be granted is not also tested for
        // drawing.
        if (why.empty() && shown) why = ShowProblem(n[0], n[1]);
        if (!why.empty()) found.push_back(fmt::format("'{}': {}", part, why));
    }
    return found;
}

}  // namespace

void CheckRewards(const Content& content, Problems& problems) {
    for (const auto& reward : kRewardColumns) {
        const LoadedTable* table = content.Find(reward.table);
        if (!table) continue;
        const auto& columns = table->rowClass->columns;
        // The place of the column in the row class is also its place in each row of cells; place 0
        // holds the row id, which the reports use.
        std::size_t column = std::size_t(std::find(columns.begin(), columns.end(), reward.column) - columns.begin());
        for (const auto& row : table->cells)
            for (const auto& why :
                 RewardProblems(content, std::get<std::string>(row[column]), reward.shown, reward.parts))
                problems.Row(reward.table, std::get<int>(row[0]), fmt::format("{} {}", reward.column, why));
    }
    for (const auto& [key, value] : content.config) {
        if (!IsRewardKey(key)) continue;
        bool campaign = key.starts_with("adcamp_");  // shown, and granted as one crate
        // The starter package texts may have any number of parts and are checked only for
        // granting, not for drawing.
        for (const auto& why : RewardProblems(content, value.value, campaign, campaign ? 1 : 0))
            problems.Config(key, why);
    }
    // A crate row draws an item type and id; what it draws is shown as it opens.
    if (auto* boxes = content.Get<Varnok::DRRandomBoxRatio>("RandomBoxRatio")) {
        for (const auto& row : boxes->Rows()) {
            if (row->Reward.size() != 2) {
                problems.Row("RandomBoxRatio", row->Id, "Reward is not an item type and an id");
                continue;
            }
            std::string why = ShowProblem(row->Reward[0], row->Reward[1]);
            // A crate row carries no count, so 1 stands in to get past the count test. A Reward of
            // type 3 and id 12 is thus checked as the part "3_12_1" would be.
            if (why.empty() && row->Reward[0] != 10) why = GrantProblem(content, row->Reward[0], row->Reward[1], 1);
            if (!why.empty()) problems.Row("RandomBoxRatio", row->Id, "Reward " + why);
        }
    }
}

}  // namespace bake
