/*
 * Loads the workshop order and step tables and works out what an order really costs, how long it
 * takes and what it pays. OnPreload requests the tables and OnLoad wraps their rows in objects
 * that the module owns; the getters hand out references and pointers to these, which a later
 * OnLoad invalidates. The calculations take a WorkshopSkills snapshot from ReadSkills, so passing
 * the same one to related calls keeps materials and times consistent. Machine unlock events are
 * passed on to the player, who decides whether the site opens.
 */
#include "player/DataWorkshop.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "framework/BIorF.h"
#include "framework/FindData.h"
#include "player/DataPlayer.h"
#include "player/WorkshopOrder.h"

namespace Varnok {

VARNOK_DATA_MODULE(DataWorkshop);

namespace {

// Splits on `separator`, dropping empty pieces.
std::vector<std::string> SplitDroppingEmpty(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // The bound is inclusive, so a text ending in a separator gets one more pass that adds
    // nothing. "a||b" gives "a" and "b".
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string::npos) end = text.size();
        if (end > start) pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

// Accepts the text only if the number uses all of it: "12x" stops after 2 of 3 characters and
// fails. What stoll throws for non-numbers and values out of range also becomes false.
bool ParseNumber(const std::string& text, long long& value) {
    if (text.empty()) return false;
    std::size_t used = 0;
    try {
        value = std::stoll(text, &used);
    } catch (const std::exception&) {
        return false;
    }
    return used == text.size();
}

// An item type given by its number or by its name.
bool ParseItemType(const std::string& text, EnumItemType& type) {
    static constexpr std::pair<const char*, EnumItemType> kNames[] = {
        {"None", EnumItemType::None},
        {"Currency", EnumItemType::Currency},
        {"Box", EnumItemType::Box},
        {"Manager", EnumItemType::Manager},
        {"RandomManager", EnumItemType::RandomManager},
        {"RevenueByTime", EnumItemType::RevenueByTime},
        {"Fish", EnumItemType::Fish},
        {"Package", EnumItemType::Package},
        {"Privilege", EnumItemType::Privilege},
        {"Machine", EnumItemType::Machine},
        {"RandomFish", EnumItemType::RandomFish},
    };
    long long number = 0;
    if (ParseNumber(text, number)) {
        // Numbers are tried first and cast without comparing them to the names below, so a number
        // outside that list is accepted too. Names must match exactly, including case.
        type = static_cast<EnumItemType>(number);
        return true;
    }
    for (const auto& [name, value] : kNames)
        if (text == name) {
            type = value;
            return true;
        }
    return false;
}

// Rounds to the nearest integer, halves to the even neighbour.
int RoundHalfEven(float value) {
    // The tie rule comes from the default floating-point rounding mode: 2.5 gives 2 and 3.5 gives
    // 4.
    return int(std::nearbyint(double(value)));
}

// Fixes the material order 0 wood, 1 nail, 2 paint, the same one GetWorkshopStorageMatCount uses
// for the stock. Keep the two in step.
int MaterialOf(int materialId, int wood, int nail, int paint) {
    switch (materialId) {
        case 0:
            return wood;
        case 1:
            return nail;
        case 2:
            return paint;
        default:
            return 0;
    }
}

}  // namespace

// Each piece reads type_id_count, and pieces are separated by '|'. A malformed piece is skipped
// and leaves no gap, so later rewards move up: "Box_3_1|bad|Currency_2_50" puts the currency at
// index 1. GetRealOrderReward picks extras by that index.
std::vector<RewardEntry> ParseWorkshopRewards(const std::string& text) {
    std::vector<RewardEntry> rewards;
    for (const auto& part : SplitDroppingEmpty(text, '|')) {
        auto fields = SplitDroppingEmpty(part, '_');
        if (fields.size() != 3) continue;
        EnumItemType type{};
        long long id = 0, count = 0;
        if (!ParseItemType(fields[0], type) || !ParseNumber(fields[1], id) || !ParseNumber(fields[2], count)) continue;
        rewards.emplace_back(type, int(id), engine::BigInt(std::int64_t(count)));
    }
    return rewards;
}

WorkshopOrderData::WorkshopOrderData(const DRWorkshopOrder& row)
    : RowData(row), rewards(ParseWorkshopRewards(row.ExtraReward)) {}

int WorkshopOrderData::RequiredMaterial(int materialId) const {
    return MaterialOf(materialId, RequiredWood(), RequiredNail(), RequiredPaint());
}

int WorkshopStepData::RequiredMaterial(int materialId) const {
    return MaterialOf(materialId, RequiredWood(), RequiredNail(), RequiredPaint());
}

void DataWorkshop::OnPreload() {
    LoadDataTable("WorkshopOrder");
    LoadDataTable("WorkshopStep");
}

void DataWorkshop::OnLoad() {
    drWorkshopOrders_ = Table<DRWorkshopOrder>("WorkshopOrder");
    if (!drWorkshopOrders_) throw std::runtime_error("Can not get data table drWorkshopOrders");
    drWorkshopSteps_ = Table<DRWorkshopStep>("WorkshopStep");
    if (!drWorkshopSteps_) throw std::runtime_error("Can not get data table drWorkshopSteps");

    // Emptied first, so a repeated load does not meet its own old rows. The index by workshop and
    // step points into the step collection, so the two are cleared and filled together.
    dicWorkshopOrderData_.Clear();
    dicWorkshopStepData_.Clear();
    dicIdStep2Data_.clear();
    for (const auto& row : drWorkshopOrders_->Rows())
        dicWorkshopOrderData_.Add(row->Id, std::make_unique<WorkshopOrderData>(*row));
    for (const auto& row : drWorkshopSteps_->Rows()) {
        const auto& step = dicWorkshopStepData_.Add(row->Id, std::make_unique<WorkshopStepData>(*row));
        // A second row for the same workshop and step stops the load, as the lookup could return
        // only one of them.
        if (!dicIdStep2Data_.emplace(std::pair{row->WorkshopId, row->Step}, &step).second)
            throw std::runtime_error(
                fmt::format("Workshop {} has step {} twice (row {}).", row->WorkshopId, row->Step, row->Id));
    }
    dataPlayer_ = FindData<DataPlayer>();
    Subscribe(MissionMachineUnlockEventArgs::EventId(), engine::EventHandler(this, &DataWorkshop::OnMachineBuilding));
}

void DataWorkshop::OnUnload() {
    dataPlayer_.Reset();
}

void DataWorkshop::OnMachineBuilding(MissionMachineUnlockEventArgs& args) {
    // There is no player before OnLoad has looked it up, nor after OnUnload.
    if (!dataPlayer_) {
        engine::Log::Error("没有获取到dataplayer");
        return;
    }
    dataPlayer_->OnMachineBuilding(args.MachineId);
}

const WorkshopOrderData& DataWorkshop::GetWorkshopOrderData(int id) const {
    const auto* data = dicWorkshopOrderData_.Find(id);
    if (!data) throw std::out_of_range(fmt::format("do not have workshopOrderData, id = {0}", id));
    return *data;
}

const WorkshopStepData& DataWorkshop::GetWorkshopStepData(int workshopId, int step) const {
    auto it = dicIdStep2Data_.find({workshopId, step});
    if (it == dicIdStep2Data_.end())
        throw std::out_of_range(
            fmt::format("do not have workshopStepData, workshopId = {0}, step = {1}", workshopId, step));
    return *it->second;
}

const WorkshopStepData& DataWorkshop::GetWorkshopStepData(int id) const {
    const auto* data = dicWorkshopStepData_.Find(id);
    if (!data) throw std::out_of_range(fmt::format("do not have workshopStepData, id = {0}", id));
    return *data;
}

// An empty table throws instead of returning an empty list. InitWorkshopBlueprintInfo depends on
// the order by id to meet prerequisites first.
std::vector<const WorkshopOrderData*> DataWorkshop::GetWorkshopOrderDatas() const {
    auto all = dicWorkshopOrderData_.All();
    if (all.empty()) throw std::out_of_range("do not have workshopOrderData");
    std::stable_sort(all.begin(), all.end(), [](const auto* a, const auto* b) { return a->Id() < b->Id(); });
    return all;
}

// Without a player the default skill values are returned, so the calculations still run.
WorkshopSkills DataWorkshop::ReadSkills() const {
    WorkshopSkills skills;
    if (!dataPlayer_) return skills;
    const DataPlayer& player = *dataPlayer_;
    skills.p36 = player.GetManagerSkillPower(36, -1).f;
    skills.p35 = player.GetManagerSkillPower(35, -1).f;
    skills.p21 = player.GetManagerSkillPower(21, -1).f;
    skills.p20 = player.GetManagerSkillPower(20, -1).f;
    // The product over the hired cards, in the collection's order, of their skill-21 powers aimed at every target.
    for (const auto& [id, card] : player.userData().dicManagerCards) {
        // Level 0 or below marks a card that is not hired. Two hired cards with powers 1.5 and 2
        // multiply a21 by 3.
        if (card.level <= 0) continue;
        auto skill = card.skill.find(21);
        if (skill != card.skill.end() && skill->second.skilltarget == -1) skills.a21 *= skill->second.skillPower.f;
    }
    skills.f18 = player.GetFishSkillPower(18);
    skills.f21 = player.GetFishSkillPower(21);
    return skills;
}

int DataWorkshop::GetRealNeedMaterialTotalCount(int orderId, int materialId, const WorkshopSkills& skills) const {
    if (materialId < 0 || materialId > 2) {
        engine::Log::Error("【工坊订单】材料id：{0}", materialId);
        return 0;
    }
    // p36 is a percentage taken off: 20 gives a factor of 0.8, so 12 pieces become 9.6 and round
    // to 10.
    float factor = 1 + skills.p36 * -0.01f;
    return RoundHalfEven(factor * float(GetWorkshopOrderData(orderId).RequiredMaterial(materialId)));
}

int DataWorkshop::GetRealNeedMaterialCount(int orderId, int materialId, int step, const WorkshopSkills& skills) const {
    const auto& order = GetWorkshopOrderData(orderId);
    // Both lookups come before the material check, so an unknown order or step throws, while a bad
    // material id is logged and yields 0.
    const auto& stepData = GetWorkshopStepData(orderId, step);
    if (materialId < 0 || materialId > 2) {
        engine::Log::Error("【工坊订单】材料id：{0}", materialId);
        return 0;
    }
    if (step < order.MaxStep()) {
        float factor = 1 + skills.p36 * -0.01f;
        return RoundHalfEven(factor * float(stepData.RequiredMaterial(materialId)));
    }
    // The last step takes what the earlier steps left of the rounded total.
    int rest = GetRealNeedMaterialTotalCount(orderId, materialId, skills);
    for (int s = 1; s < step; ++s) rest -= GetRealNeedMaterialCount(orderId, materialId, s, skills);
    return rest;
}

int DataWorkshop::GetRealCookingTotalTime(int orderId, const WorkshopSkills& skills) const {
    // a21 divides the time, so it must not be 0. The fraction is cut off: 100 seconds at 1.5
    // become 66.
    return int(float(GetWorkshopOrderData(orderId).BuildTime()) / skills.a21);
}

int DataWorkshop::GetRealCookingTime(int orderId, int step, const WorkshopSkills& skills) const {
    const auto& order = GetWorkshopOrderData(orderId);
    const auto& stepData = GetWorkshopStepData(orderId, step);
    if (step < order.MaxStep()) return int(skills.p21 * float(stepData.BuildTime()));
    // The last step's own BuildTime is not used; it gets what remains of the total. With a total
    // of 50 and an earlier step of 60 at a p21 of 0.5, that step takes 30 and the last 20.
    int rest = GetRealCookingTotalTime(orderId, skills);
    for (int s = 1; s < order.MaxStep(); ++s) rest -= GetRealCookingTime(orderId, s, skills);
    return rest;
}

std::vector<RewardEntry> DataWorkshop::GetRealOrderReward(const WorkshopOrder& workshopOrder) const {
    engine::BigInt coinsPerMinute;
    if (dataPlayer_) coinsPerMinute = dataPlayer_->GetAllMachineOneMinuteRevenue();
    return GetRealOrderReward(workshopOrder, coinsPerMinute, ReadSkills());
}

std::vector<RewardEntry> DataWorkshop::GetRealOrderReward(const WorkshopOrder& workshopOrder,
                                                          const engine::BigInt& coinsPerMinute,
                                                          const WorkshopSkills& skills) const {
    const auto& order = GetWorkshopOrderData(workshopOrder.configWorkshopOrderId);
    BIorF vip(workshopOrder.isVip ? 2 : 1);
    // p35 and p20 are percentages and are scaled by 0.01, while f21 and f18 are added to 1 as they
    // stand.
    BIorF p35Factor(1 + skills.p35 * 0.01f);
    // Each factor is applied in turn, so a VIP order doubles before the integer part is taken.
    BIorF coins =
        BIorF(engine::BigInt(workshopOrder.revenueMinute) * coinsPerMinute) * p35Factor * vip * BIorF(1 + skills.f21);
    BIorF catCoins =
        BIorF(order.JellyReward()) * BIorF(1 + skills.p20 * 0.01f) * p35Factor * vip * BIorF(1 + skills.f18);

    std::vector<RewardEntry> rewards;
    rewards.emplace_back(EnumItemType::Currency, int(EnumCurrencyType::Coin), coins.bi);
    rewards.emplace_back(EnumItemType::Currency, int(EnumCurrencyType::CatCoin), catCoins.bi);
    // The map's size serves as the upper bound, so its keys have to run from 0 without gaps. An
    // extra is paid only if its flag is true and the parsed list reaches that index.
    int count = int(workshopOrder.extraRewardExist.size());
    for (int k = 0; k < count; ++k) {
        auto it = workshopOrder.extraRewardExist.find(k);
        if (it == workshopOrder.extraRewardExist.end() || !it->second) continue;
        if (std::size_t(k) < order.ExtraReward().size()) rewards.push_back(order.ExtraReward()[std::size_t(k)]);
    }
    return rewards;
}

}  // namespace Varnok
