#pragma once
// One reward or price item as shown: what it is, how many, and its sprite, grade, name and description.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "config/EconomyRows.h"
#include "config/FishFarmRows.h"
#include "engine/core/BigInt.h"
#include "framework/GameTypes.h"

namespace engine {
class TextTable;
}

namespace Varnok {

class ManagerCardData;
class MachineData;

/// Where a reward descriptor reads its rows and localised texts; null for an id without a row.
class IRewardCatalog {
public:
    virtual ~IRewardCatalog() = default;
    virtual std::string Text(const std::string& key) const = 0;
    /// The draw entries of a random box, in table order (empty when the box has none).
    virtual std::vector<const DRRandomBoxRatio*> BoxEntries(int boxId) const = 0;
    virtual const ManagerCardData* ManagerCard(int id) const = 0;
    virtual const DRFish* Fish(int id) const = 0;
    virtual const DRPackage* Package(int id) const = 0;
    virtual const MachineData* Machine(int id) const = 0;
};

/// The game's catalog: cards and machines from their modules, fish, boxes and packs from their loaded
/// tables, texts from the localised text table.
class GameRewardCatalog : public IRewardCatalog {
public:
    explicit GameRewardCatalog(const engine::TextTable& texts) : texts_(&texts) {}
    std::string Text(const std::string& key) const override;
    std::vector<const DRRandomBoxRatio*> BoxEntries(int boxId) const override;
    const ManagerCardData* ManagerCard(int id) const override;
    const DRFish* Fish(int id) const override;
    const DRPackage* Package(int id) const override;
    const MachineData* Machine(int id) const override;

private:
    const engine::TextTable* texts_;
};

/// One reward or price item for display, with the table record it came from.
class ItemResourceData {
public:
    /// The record behind the item: a box's draw entries, a card, fish, package or machine row, or none.
    using Record = std::variant<std::monostate, std::vector<const DRRandomBoxRatio*>, const ManagerCardData*,
                                const DRFish*, const DRPackage*, const MachineData*>;

    static constexpr const char* kDefaultIcon = "icon_shezhi";
    static constexpr const char* kDefaultAtlas = "Icon";
    static constexpr const char* kUnknownName = "???";
    static constexpr const char* kUnknownDescribe = "?????";

    std::int32_t ItemType = 0;
    std::int32_t Id = 0;
    engine::BigInt Number;
    std::string Icon;
    std::string Atlas;
    std::int32_t Quality = 0;
    std::string Name;
    std::string Describe;
    Record DataConfig;

    /// One reward part "type_id_amount[_quality]"; none for fewer than three pieces or pieces that are not numbers.
    static std::optional<ItemResourceData> Create(std::string_view resourceStr, const IRewardCatalog& catalog);
    static ItemResourceData Create(std::int32_t itemType, std::int32_t id, const engine::BigInt& number,
                                   std::int32_t quality, std::int32_t level, const IRewardCatalog& catalog);

    /// Fills this descriptor; `level` picks the icon of a machine and is read by no other type.
    void StructureData(std::int32_t itemType, std::int32_t id, const engine::BigInt& number, std::int32_t quality,
                       std::int32_t level, const IRewardCatalog& catalog);

    EnumItemType Type() const { return static_cast<EnumItemType>(ItemType); }

private:
    void FillCurrency(const IRewardCatalog& catalog);
    void FillRandomManager(const IRewardCatalog& catalog);
    void FillBox(std::int32_t quality, const IRewardCatalog& catalog);
    void FillManager(std::int32_t quality, const IRewardCatalog& catalog);
    void FillFish(std::int32_t quality, const IRewardCatalog& catalog);
    void FillPackage(const IRewardCatalog& catalog);
    void FillMachine(std::int32_t quality, std::int32_t level, const IRewardCatalog& catalog);
};

}  // namespace Varnok
