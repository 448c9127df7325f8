#pragma once
// Read-only modules over the manager tables: automation levels per stage, cards, skill types and
// card levels, with the parsers of the compact skill texts.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/ManagerRows.h"
#include "config/TableData.h"
#include "engine/core/OrderedMap.h"

namespace Varnok {

/// Skill id to integer value, in text order.
using SkillEffects = engine::OrderedMap<int, int>;
/// Pairs of skill time and power, in text order.
using SkillPowers = std::vector<std::array<float, 2>>;

/// Reads "id_value|id_value" into a dictionary; a piece without "_", a field that is not a
/// number or an id given twice raises. An empty text is one empty piece, so it raises too.
SkillEffects ParseSkillText(const std::string& skillString);

/// Per stage, the card levels from which the automatable managers run by themselves.
class ManagerAutoData : public RowData<DRManagerAuto> {
public:
    using RowData::RowData;
    int Stage() const { return Id(); }
    /// The column named `columnName` ("Id10008Level"), or nothing when the row has no such column.
    std::optional<int> Level(const std::string& columnName) const;
    /// The level column of card `cardId` ("Id" + id + "Level"), or nothing: that card has no automation.
    std::optional<int> LevelOfCard(int cardId) const { return Level("Id" + std::to_string(cardId) + "Level"); }
    static SkillEffects ParseSkillPowers(const std::string& skillString) { return ParseSkillText(skillString); }
};

/// One manager card.
class ManagerCardData : public RowData<DRManagerCard> {
public:
    using RowData::RowData;
    /// The card's skills from its SkillType text: skill id to target id.
    static SkillEffects ParseSkillEffects(const std::string& skillString) { return ParseSkillText(skillString); }
};

/// The text of one skill type.
class ManagerSkillTypeData : public RowData<DRManagerSkillType> {
public:
    using RowData::RowData;
    static SkillEffects ParseSkillPowers(const std::string& skillString) { return ParseSkillText(skillString); }
};

/// One level of a manager card.
class ManagerUpgradeData : public RowData<DRManagerUpgrade> {
public:
    using RowData::RowData;
    /// The time and power pairs of a SkillValue text, as floats; malformed pieces raise.
    static SkillPowers ParseSkillPowers(const std::string& skillString);
};

/// Automation levels by stage id.
class DataManagerAuto : public TableData<DRManagerAuto, ManagerAutoData> {
public:
    DataManagerAuto() : TableData("ManagerAuto", false) {}
    const ManagerAutoData* GetDataManagerAutoData(int id) const { return Find(id); }
    std::vector<const ManagerAutoData*> GetAllDataManagerAutoData() const { return All(); }
    std::vector<int> getAllDataManagerAutoIds() const { return Ids(); }
};

/// Manager cards by card id and by catalogue.
class DataManagerCard : public TableData<DRManagerCard, ManagerCardData> {
public:
    DataManagerCard() : TableData("ManagerCard", false) {}
    const ManagerCardData* GetManagerCardData(int id) const { return Find(id); }
    std::vector<const ManagerCardData*> GetAllManagerCardData() const { return All(); }
    std::vector<int> getAllManagerCardIds() const { return Ids(); }
    /// The cards of a catalogue type in file order; a type that no card has raises.
    const std::vector<const ManagerCardData*>& GetManagerCardDatasByCatalogType(int catalogType) const;

protected:
    void OnIndexed() override;

private:
    std::map<int, std::vector<const ManagerCardData*>> dicCatalogType2CardDatas_;
};

/// Skill-type texts by skill type id.
class DataManagerSkillType : public TableData<DRManagerSkillType, ManagerSkillTypeData> {
public:
    DataManagerSkillType() : TableData("ManagerSkillType", false) {}
    const ManagerSkillTypeData* GetManagerSkillTypeData(int id) const { return Find(id); }
    std::vector<const ManagerSkillTypeData*> GetAllManagerSkillTypeData() const { return All(); }
    std::vector<int> getAllManagerSkillTypeIds() const { return Ids(); }
};

/// Manager card levels by row id, and by card and level.
class DataManagerUpgrade : public TableData<DRManagerUpgrade, ManagerUpgradeData> {
public:
    DataManagerUpgrade() : TableData("ManagerUpgrade", false) {}
    const ManagerUpgradeData* GetManagerUpgradeData(int id) const { return Find(id); }
    std::vector<const ManagerUpgradeData*> GetAllManagerUpgradeData() const { return All(); }
    std::vector<int> getAllManagerUpgradeIds() const { return Ids(); }
    /// The first row, in file order, of that card and level, or null.
    const ManagerUpgradeData* GetByManagerAndLevel(int managerId, int level) const;
    /// The card's top level: its last row in file order (NeedBiz -1 only means a level-up costs no
    /// fish coins, and may stand at any level), or null for a card without rows.
    const ManagerUpgradeData* GetTopLevelData(int managerId) const;
};

}  // namespace Varnok
