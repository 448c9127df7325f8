// References between rows, and names of sprites, skins, animations and sounds that cells hold.

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "Checks.h"

namespace bake {
namespace {

// Which ids of a cell are no reference at all.
enum class Skip { None, Negative, NotPositive };

/// A cell that names rows of another table: an int, an int list or a "|" list of ints.
struct Reference {
    const char* table;
    const char* column;
    const char* target;
    Skip skip = Skip::None;
};

const std::vector<Reference> kReferences = {
    {"Stage", "UnlockMachine", "Machine", Skip::NotPositive},
    {"Stage", "UnlockManager", "ManagerCard", Skip::NotPositive},
    {"Stage", "SceneId", "Scene"},
    {"Machine", "NeedStage", "Stage"},
    {"Machine", "ManagerId", "ManagerCard", Skip::NotPositive},
    {"MachineMultiple", "MachineId", "Machine"},
    {"MachineManagerStage", "StageId", "Stage"},
    {"MachineManagerStage", "MachineId", "Machine"},
    {"Vehicle", "ManagerId", "ManagerCard", Skip::Negative},
    {"Vehicle", "PickupStorage", "Storage"},
    {"Vehicle", "StockStorage", "Storage"},
    {"Fishpond", "NeedFishpond", "Fishpond", Skip::Negative},
    {"FishUpgrade", "FishId", "Fish"},
    {"ManagerUpgrade", "ManagerId", "ManagerCard"},
    {"Mission", "Type", "MissionType"},
    {"ShopCategory", "ItemId", "ShopItem"},
    {"WorkshopStep", "WorkshopId", "WorkshopOrder"},
    {"WorkshopOrder", "NeedWorkshop", "WorkshopOrder", Skip::Negative},
    {"Scene", "AssetId", "AssetsPath"},
    {"Sound", "AssetId", "AssetsPath"},
    {"Sound", "SoundGroupId", "SoundGroup"},
    {"Sound", "SoundPlayParamId", "SoundPlayParam"},
    {"UIForm", "AssetId", "AssetsPath"},
    {"UIForm", "UIGroupId", "UIGroup"},
    {"Entity", "AssetId", "AssetsPath"},
    {"Entity", "EntityGroupId", "EntityGroup"},
    {"EntityGroup", "PoolParamId", "PoolParam"},
    {"Item", "AssetId", "AssetsPath"},
    {"Item", "ItemGroupId", "ItemGroup"},
    {"ItemGroup", "PoolParamId", "PoolParam"},
};

// What kind of name a cell holds, and where it must exist.
enum class Kind { Sprite, Skin, Animation, Attachment };

/// A cell holding names ("|" separated) that an atlas or a skeleton must have.
struct AssetName {
    const char* table;
    const char* column;
    Kind kind;
    const char* where;  // atlas or skeleton file stem
};

const std::vector<AssetName> kAssetNames = {
    {"Stage", "Icon", Kind::Sprite, "StageIcon"},
    {"Machine", "MachineIcon", Kind::Sprite, "MachineCarIcon"},
    {"Vehicle", "VehicleIcon", Kind::Sprite, "MachineCarIcon"},
    {"Vehicle", "VehicleAddIcon", Kind::Sprite, "MachineCarIcon"},
    {"Vehicle", "VehicleCornerMark", Kind::Sprite, "MachineCarIcon"},
    {"ManagerCard", "Icon", Kind::Sprite, "Manager"},
    {"ManagerCard", "Skeleton", Kind::Skin, "cat"},
    {"Fish", "Icon", Kind::Sprite, "FishIcon"},
    {"Fish", "MaterialIcon", Kind::Sprite, "FishIcon"},
    {"Fish", "SkillIcon", Kind::Sprite, "SkillIcon"},
    {"Fish", "Animation", Kind::Animation, "fish"},
    {"ShopItem", "Icon", Kind::Sprite, "Shop"},
    {"RandomBoxRatio", "BoxIcon", Kind::Sprite, "Shop"},
    {"RandomBoxRatio", "Skeleton", Kind::Skin, "box"},
    {"WorkshopOrder", "Icon", Kind::Sprite, "Workshop"},
    {"WorkshopOrder", "Skin", Kind::Skin, "cat"},
    {"WorkshopStep", "FoodIcon", Kind::Sprite, "caipin"},
    {"WorkshopStep", "Skeleton", Kind::Attachment, "cat"},
};

int ColumnOf(const LoadedTable& table, std::string_view column) {
    const auto& columns = table.rowClass->columns;
    auto it = std::find(columns.begin(), columns.end(), column);
    return it == columns.end() ? -1 : int(it - columns.begin());
}

// The ids a cell names; false when a text cell is no "|" list of integers.
bool IdsOf(const Varnok::Cell& cell, std::vector<long long>& ids) {
    ids.clear();
    if (auto* v = std::get_if<int>(&cell)) ids.push_back(*v);
    if (auto* list = std::get_if<std::vector<int>>(&cell)) ids.assign(list->begin(), list->end());
    if (auto* text = std::get_if<std::string>(&cell)) return SplitInts(*text, '|', ids);
    return true;
}

bool Exists(const Content& content, Kind kind, const std::string& where, const std::string& name) {
    if (kind == Kind::Sprite) {
        auto it = content.atlases.find(where);
        return it != content.atlases.end() && it->second.count(name);
    }
    auto it = content.skeletons.find(where);
    if (it == content.skeletons.end()) return false;
    const engine::SkeletonData& data = *it->second;
    if (kind == Kind::Skin) return data.FindSkin(name) != nullptr;
    if (kind == Kind::Animation) return data.FindAnimation(name) != nullptr;
    for (const auto& skin : data.skins)
        for (const auto& entry : skin.Entries())
            if (entry.name == name) return true;
    return false;
}

const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Sprite:
            return "sprite";
        case Kind::Skin:
            return "skin";
        case Kind::Animation:
            return "animation";
        case Kind::Attachment:
            return "attachment";
    }
    return "";
}

/// A name a row asks for.
struct WantedName {
    const char* table;
    const char* column;
    int id;
    std::string name;
};

// A machine manager's skill icon stands for every look 1-3 of every line its machine family has; the others are
// names as they stand.
std::vector<WantedName> ManagerSkillIcons(const Content& content) {
    std::vector<WantedName> names;
    auto* cards = content.Get<Varnok::DRManagerCard>("ManagerCard");
    for (std::size_t i = 0; cards && i < cards->Rows().size(); ++i) {
        const auto& card = *cards->Rows()[i];
        const std::string& icon = card.SkillIcon;
        if (card.ManagerType != 1) {
            names.push_back({"ManagerCard", "SkillIcon", card.Id, icon});
            continue;
        }
        if (icon.size() < 4 || icon[icon.size() - 2] != '_') continue;  // the manager rules report the shape
        std::string stem = icon.substr(0, icon.size() - 3);
        for (int line = 1; line <= 3; ++line)
            if (content.Has("Machine", card.TargetId / 100 * 100 + line))
                for (int look = 1; look <= 3; ++look)
                    names.push_back({"ManagerCard", "SkillIcon", card.Id, fmt::format("{}{}_{}", stem, look, line)});
    }
    return names;
}

/// A sprite the game asks for by name, required once the table whose rows make it show is there.
struct FixedSprite {
    const char* table;
    const char* atlas;
    std::string name;
};

// Currencies, random-card packs, order buyers and the pass star.
std::vector<FixedSprite> FixedSprites() {
    std::vector<FixedSprite> names;
    for (const char* icon :
         {"icon_jinbi", "icon_zuanshi", "icon_maoxian", "icon_yan", "icon_you", "icon_maobi", "ui_guanggaoquan"})
        names.push_back({"ShopItem", "Icon", icon});
    for (const char* pack : {"icon_kaixiang_lanka", "icon_kaixiang_zika", "icon_kaixiang_chengka"})
        names.push_back({"ManagerCard", "Shop", pack});
    for (int buyer = 1; buyer <= 8; ++buyer)
        names.push_back({"OrderReward", "Manager", fmt::format("ui_dingdan_zhugu_{}", buyer)});
    names.push_back({"LumberPass", "StarPass", "ui_tongxingzheng_goumaixingxing"});
    return names;
}

// Every sound names an asset path, and that path is a sound under audio/.
void CheckSoundFiles(const Content& content, Problems& problems) {
    auto* sounds = content.Get<Varnok::DRSound>("Sound");
    auto* paths = content.Get<Varnok::DRAssetsPath>("AssetsPath");
    if (!sounds || !paths || !content.hasAudio) return;
    for (const auto& sound : sounds->Rows()) {
        const auto* path = paths->Get(sound->AssetId);
        if (path && !content.audio.count(path->AssetPath))
            problems.Row("Sound", sound->Id,
                         fmt::format("sound '{}' has no file audio/{}.abc or .ogg", sound->Name, path->AssetPath));
    }
}

}  // namespace

void CheckReferences(const Content& content, Problems& problems) {
    for (const auto& ref : kReferences) {
        const LoadedTable* table = content.Find(ref.table);
        if (!table || !content.Find(ref.target)) continue;
        int column = ColumnOf(*table, ref.column);
        std::vector<long long> ids;
        for (const auto& row : table->cells) {
            int id = std::get<int>(row[0]);
            if (!IdsOf(row[std::size_t(column)], ids)) {
                problems.Row(ref.table, id, fmt::format("{} is not a list of {} ids", ref.column, ref.target));
                continue;
            }
            for (long long target : ids) {
                if ((ref.skip == Skip::Negative && target < 0) || (ref.skip == Skip::NotPositive && target <= 0))
                    continue;
                if (!content.Has(ref.target, int(target)))
                    problems.Row(ref.table, id, fmt::format("{} {} names no {} row", ref.column, target, ref.target));
            }
        }
    }
}

void CheckAssetNames(const Content& content, Problems& problems) {
    CheckSoundFiles(content, problems);
    if (!content.hasArt) return;
    // Wanted names by where they must be, so that each row is reported against the atlas or skeleton it names.
    std::map<std::pair<std::string, Kind>, std::vector<WantedName>> wanted;
    for (const auto& asset : kAssetNames) {
        const LoadedTable* table = content.Find(asset.table);
        if (!table) continue;
        int column = ColumnOf(*table, asset.column);
        for (const auto& row : table->cells)
            for (const auto& name : SplitText(std::get<std::string>(row[std::size_t(column)]), '|'))
                wanted[{asset.where, asset.kind}].push_back({asset.table, asset.column, std::get<int>(row[0]), name});
    }
    for (auto& name : ManagerSkillIcons(content)) wanted[{"SkillIcon", Kind::Sprite}].push_back(std::move(name));
    for (const auto& fixed : FixedSprites())
        if (content.Find(fixed.table)) wanted[{fixed.atlas, Kind::Sprite}].push_back({"", "", 0, fixed.name});
    for (const auto& [place, names] : wanted) {
        const auto& [where, kind] = place;
        for (const auto& n : names)
            if (!Exists(content, kind, where, n.name) && !*n.table)
                problems.At(content.source / "art" / where, 1,
                            fmt::format("the game shows sprite '{}', which {} lacks", n.name, where));
            else if (!Exists(content, kind, where, n.name))
                problems.Row(n.table, n.id,
                             fmt::format("{} names {} '{}', which {} lacks", n.column, KindName(kind), n.name, where));
    }
}

}  // namespace bake
