#include "config/ManagerData.h"

#include <fmt/format.h>

#include <stdexcept>

#include "framework/DataComponent.h"

namespace Varnok {

VARNOK_DATA_MODULE(DataManagerAuto);
VARNOK_DATA_MODULE(DataManagerCard);
VARNOK_DATA_MODULE(DataManagerSkillType);
VARNOK_DATA_MODULE(DataManagerUpgrade);

namespace {

// The first two "_" fields of one piece; fewer than two raises.
std::pair<std::string, std::string> Fields(const std::string& piece) {
    auto bar = piece.find('_');
    if (bar == std::string::npos) throw std::runtime_error(fmt::format("Skill part '{}' has no '_'.", piece));
    auto end = piece.find('_', bar + 1);
    return {piece.substr(0, bar), piece.substr(bar + 1, end == std::string::npos ? std::string::npos : end - bar - 1)};
}

}  // namespace

SkillEffects ParseSkillText(const std::string& skillString) {
    SkillEffects effects;
    for (const auto& piece : SplitBars(skillString)) {
        auto [id, value] = Fields(piece);
        int skill = engine::TextColumns::ParseInt(id);
        if (effects.count(skill)) throw std::runtime_error(fmt::format("Skill {} is given twice.", skill));
        effects.emplace(skill, engine::TextColumns::ParseInt(value));
    }
    return effects;
}

SkillPowers ManagerUpgradeData::ParseSkillPowers(const std::string& skillString) {
    SkillPowers powers;
    for (const auto& piece : SplitBars(skillString)) {
        auto [time, power] = Fields(piece);
        powers.push_back({engine::TextColumns::ParseFloat(time), engine::TextColumns::ParseFloat(power)});
    }
    return powers;
}

std::optional<int> ManagerAutoData::Level(const std::string& columnName) const {
    static const std::vector<std::string> names = SplitColumnList(DRManagerAuto::ColumnList);
    auto cells = RowCells(Row());
    for (std::size_t i = 1; i < names.size(); ++i)
        if (names[i] == columnName) return std::get<int>(cells[i]);
    return std::nullopt;
}

void DataManagerCard::OnIndexed() {
    dicCatalogType2CardDatas_.clear();
    for (const auto* card : All()) dicCatalogType2CardDatas_[card->Row().CatalogType].push_back(card);
}

const std::vector<const ManagerCardData*>& DataManagerCard::GetManagerCardDatasByCatalogType(int catalogType) const {
    auto it = dicCatalogType2CardDatas_.find(catalogType);
    if (it == dicCatalogType2CardDatas_.end())
        throw std::out_of_range(fmt::format("No manager card has catalog type {}.", catalogType));
    return it->second;
}

const ManagerUpgradeData* DataManagerUpgrade::GetByManagerAndLevel(int managerId, int level) const {
    for (const auto* data : All())
        if (data->Row().ManagerId == managerId && data->Row().Level == level) return data;
    return nullptr;
}

const ManagerUpgradeData* DataManagerUpgrade::GetTopLevelData(int managerId) const {
    const ManagerUpgradeData* top = nullptr;
    for (const auto* data : All())
        if (data->Row().ManagerId == managerId) top = data;
    return top;
}

}  // namespace Varnok
