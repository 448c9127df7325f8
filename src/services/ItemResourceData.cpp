/*
 * Turns a reward, given as "type_id_number" text with an optional quality or as separate numbers,
 * into the icon, atlas, name and quality that screens show. Both ways end in StructureData, which
 * sets the unknown look first and then lets one Fill method per type replace parts of it. Those
 * methods read through IRewardCatalog, which GameRewardCatalog implements over the loaded tables.
 * A missing row is logged and leaves the remaining defaults, so a reward can still be shown.
 */
#include "services/ItemResourceData.h"

#include <array>
#include <charconv>

#include "config/FishFarmData.h"
#include "config/ManagerData.h"
#include "config/ProductionData.h"
#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "framework/DataBase.h"
#include "framework/DataComponent.h"
#include "framework/GameEntry.h"

namespace Varnok {

namespace Log = engine::Log;

namespace {

struct CurrencyLook {
    const char* icon;
    const char* nameKey;
};

// Currency ids 1 to 9; a null icon keeps the default.
constexpr std::array<CurrencyLook, 9> kCurrencies{{
    {"icon_jinbi", "item_name_1"},
    {"icon_zuanshi", "ShopCategory_Name_1006"},
    {"icon_maoxian", "item_name_3"},
    {"icon_yan", "item_name_4"},
    {"icon_you", "item_name_5"},
    {"icon_maobi", "item_name_6"},
    {"ui_guanggaoquan", "ShopCategory_Name_1003"},
    {"ui_tongxingzheng_goumaixingxing", "item_name_8"},
    {nullptr, "item_name_9"},
}};

struct RandomManagerLook {
    const char* icon;
    std::int32_t quality;
    const char* nameKey;
};

constexpr std::array<RandomManagerLook, 4> kRandomManagers{{
    {"icon_kaixiang_lanka", 1, "random_manage_1"},
    {"icon_kaixiang_zika", 2, "random_manage_2"},
    {"icon_kaixiang_chengka", 3, "random_manage_3"},
    {"icon_kaixiang_lanka", 1, "random_manage_4"},
}};

// Empty pieces are kept so that later ones hold their position: "1__5" gives "1", "" and "5", and
// the empty id is then rejected instead of 5 sliding into its place. The pieces are views into the
// text, which must outlive them.
std::vector<std::string_view> SplitKeepingEmpty(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        std::size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + 1;
    }
}

// Accepts a number only when it fills the whole text: "12" and "-5" pass, while "12a", "+5", an
// empty text and the too large "3000000000" give nothing.
std::optional<std::int32_t> ParseInt(std::string_view text) {
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<ItemResourceData> ItemResourceData::Create(std::string_view resourceStr, const IRewardCatalog& catalog) {
    auto pieces = SplitKeepingEmpty(resourceStr, '_');
    // Too few pieces give nothing without a log entry, unlike pieces that fail to parse. Anything
    // after the fourth piece is ignored.
    if (pieces.size() < 3) return std::nullopt;
    auto type = ParseInt(pieces[0]);
    auto id = ParseInt(pieces[1]);
    auto number = engine::BigInt::Parse(pieces[2]);
    // Starts as a present 0, so a missing quality passes the check below while a malformed one
    // becomes empty and fails it. "1_2_500" thus gives type 1, id 2, number 500 and quality 0.
    std::optional<std::int32_t> quality = 0;
    if (pieces.size() >= 4) quality = ParseInt(pieces[3]);
    if (!type || !id || !number || !quality) {
        Log::Error("Reward part '{}' is not made of numbers", resourceStr);
        return std::nullopt;
    }
    // The text form has no place for a level, so machines created from it show their level 1 icon.
    return Create(*type, *id, *number, *quality, 1, catalog);
}

ItemResourceData ItemResourceData::Create(std::int32_t itemType, std::int32_t id, const engine::BigInt& number,
                                          std::int32_t quality, std::int32_t level, const IRewardCatalog& catalog) {
    ItemResourceData data;
    data.StructureData(itemType, id, number, quality, level, catalog);
    return data;
}

void ItemResourceData::StructureData(std::int32_t itemType, std::int32_t id, const engine::BigInt& number,
                                     std::int32_t quality, std::int32_t level, const IRewardCatalog& catalog) {
    ItemType = itemType;
    Id = id;
    Number = number;
    // The quality argument is not stored here: boxes, managers, fish and machines apply it by
    // their own rules, and the other types ignore it.
    Quality = 0;
    Icon = kDefaultIcon;
    Atlas = kDefaultAtlas;
    Name = kUnknownName;
    Describe = kUnknownDescribe;
    switch (Type()) {
        case EnumItemType::Currency:
            FillCurrency(catalog);
            break;
        case EnumItemType::Box:
            FillBox(quality, catalog);
            break;
        case EnumItemType::Manager:
            FillManager(quality, catalog);
            break;
        case EnumItemType::RandomManager:
            FillRandomManager(catalog);
            break;
        case EnumItemType::RevenueByTime:
            // Only the coin income has a look; other ids show as unknown.
            if (Id == 1) Icon = "icon_jinbi", Name = catalog.Text("item_name_1");
            break;
        case EnumItemType::Fish:
            FillFish(quality, catalog);
            break;
        case EnumItemType::Package:
            FillPackage(catalog);
            break;
        case EnumItemType::Machine:
            FillMachine(quality, level, catalog);
            break;
        default:
            break;  // privileges, random fish and unknown types keep the defaults
    }
}

void ItemResourceData::FillCurrency(const IRewardCatalog& catalog) {
    // Ids start at 1 and the table at 0, so id 2 reads entry 1, "icon_zuanshi". An id outside the
    // table keeps the unknown look.
    if (Id < 1 || Id > static_cast<std::int32_t>(kCurrencies.size())) return;
    const auto& look = kCurrencies[std::size_t(Id - 1)];
    if (look.icon) Icon = look.icon;
    // Pass experience has its icon in another atlas, so the atlas must change along with the icon.
    if (Id == static_cast<std::int32_t>(EnumCurrencyType::PassExp)) Atlas = "StarPass";
    Name = catalog.Text(look.nameKey);
}

void ItemResourceData::FillRandomManager(const IRewardCatalog& catalog) {
    Atlas = "Shop";
    if (Id < 1 || Id > static_cast<std::int32_t>(kRandomManagers.size())) return;
    const auto& look = kRandomManagers[std::size_t(Id - 1)];
    Icon = look.icon;
    // Quality is fixed by the table entry, whatever the caller passed.
    Quality = look.quality;
    Name = catalog.Text(look.nameKey);
}

void ItemResourceData::FillBox(std::int32_t quality, const IRewardCatalog& catalog) {
    Atlas = "Shop";
    // A box shows no description at all, so the unknown text set by StructureData is removed.
    Describe.clear();
    Quality = quality > 0 ? quality : 0;
    auto entries = catalog.BoxEntries(Id);
    if (entries.empty()) {
        Log::Error("Box {} has no draw entries", Id);
    } else {
        // All entries of a box share its id, and the first one supplies the icon and name.
        Icon = entries.front()->BoxIcon;
        Name = catalog.Text(entries.front()->BoxName);
    }
    // The move comes last because the lines above still read the entries. DataConfig then holds
    // the whole list, even an empty one.
    DataConfig = std::move(entries);
}

void ItemResourceData::FillManager(std::int32_t quality, const IRewardCatalog& catalog) {
    Atlas = "Manager";
    const ManagerCardData* card = catalog.ManagerCard(Id);
    if (!card) {
        Log::Error("Manager card {} has no row", Id);
        return;
    }
    const auto& row = card->Row();
    Icon = row.Icon;
    Name = catalog.Text(row.Name);
    Describe = row.Desc;  // a key, localised by the screen that shows it
    // Zero means no quality was asked for, so the card's own grade applies; with grade 2, a
    // quality of 0 gives 2 and a quality of 3 gives 3.
    Quality = quality != 0 ? quality : row.Grade;
    // Keeps a pointer to the catalogue's card, not a copy, so it is usable as long as the
    // catalogue's data stays loaded.
    DataConfig = card;
}

void ItemResourceData::FillFish(std::int32_t quality, const IRewardCatalog& catalog) {
    Atlas = "FishIcon";
    const DRFish* fish = catalog.Fish(Id);
    if (!fish) {
        Log::Error("Fish {} has no row", Id);
        return;
    }
    Icon = fish->Icon;
    Name = catalog.Text(fish->Name);
    Describe = fish->SkillDesc;  // a key, localised by the screen that shows it
    // Same rule as for managers: a quality of zero falls back to the grade in the row.
    Quality = quality != 0 ? quality : fish->Grade;
    DataConfig = fish;
}

void ItemResourceData::FillPackage(const IRewardCatalog& catalog) {
    const DRPackage* package = catalog.Package(Id);
    if (!package) {
        Log::Error("Package {} has no row", Id);
        return;
    }
    // Title and description are both localised here, unlike the description keys of managers and
    // fish. No icon is set, so the default one stays.
    Name = catalog.Text(package->Title);
    Describe = catalog.Text(package->UpDesc);
    DataConfig = package;
}

void ItemResourceData::FillMachine(std::int32_t quality, std::int32_t level, const IRewardCatalog& catalog) {
    Atlas = "MachineCarIcon";
    Quality = quality > 0 ? quality : 0;
    const MachineData* machine = catalog.Machine(Id);
    if (!machine) {
        Log::Error("Machine {} has no row", Id);
        return;
    }
    const auto& icons = machine->MachineIcon();
    // Levels start at 1, so level 2 reads icons[1]. A level outside the list is logged and keeps
    // the default icon, while the name and description are still filled in.
    if (level >= 1 && std::size_t(level) <= icons.size()) {
        Icon = icons[std::size_t(level - 1)];
    } else {
        Log::Error("Machine {} has no icon for level {}", Id, level);
    }
    Name = catalog.Text(machine->Row().Name);
    Describe = catalog.Text(machine->Row().Desc);
    DataConfig = machine;
}

std::string GameRewardCatalog::Text(const std::string& key) const {
    return texts_->Text(key);
}

// Scans the whole table, since several rows can belong to one box. A missing table gives an empty
// list, which FillBox logs as a box without entries. The pointers refer to rows the table owns.
std::vector<const DRRandomBoxRatio*> GameRewardCatalog::BoxEntries(int boxId) const {
    std::vector<const DRRandomBoxRatio*> entries;
    if (const auto* table = DataBase::Table<DRRandomBoxRatio>("RandomBoxRatio")) {
        for (const auto& row : table->Rows())
            if (row->BoxID == boxId) entries.push_back(row.get());
    }
    return entries;
}

const ManagerCardData* GameRewardCatalog::ManagerCard(int id) const {
    auto* data = GameEntry::Data();
    return data ? data->Get<DataManagerCard>().GetManagerCardData(id) : nullptr;
}

// Checks that the fish data is present before getting it, so a missing data component, missing
// fish data and an unknown id all come back as null, which FillFish handles.
const DRFish* GameRewardCatalog::Fish(int id) const {
    auto* data = GameEntry::Data();
    const FishData* fish = data && data->Has<DataFish>() ? data->Get<DataFish>().GetFishData(id) : nullptr;
    return fish ? &fish->Row() : nullptr;
}

const DRPackage* GameRewardCatalog::Package(int id) const {
    const auto* table = DataBase::Table<DRPackage>("Package");
    return table ? table->Get(id) : nullptr;
}

// Returns null without a data component, which FillMachine treats like a missing row.
const MachineData* GameRewardCatalog::Machine(int id) const {
    auto* data = GameEntry::Data();
    return data ? data->Get<DataMachine>().GetMachineData(id) : nullptr;
}

}  // namespace Varnok
