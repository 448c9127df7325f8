/*
 * Turns a player record into a list of sentences, one for each rule it finds broken.
 * RecordBreaches tests the balances of the whole record first, then walks the stages one by one.
 * Both checks append to the same list and never stop early, so one breach does not hide a later
 * one.
 */
#include "RecordChecks.h"

#include <fmt/format.h>

#include <map>

#include "player/UserData.h"

namespace drive {
namespace {

void CheckBalances(const Varnok::UserData& r, std::vector<std::string>& out) {
    if (r.coin.Sign() < 0) out.push_back(fmt::format("the coin balance is {}", r.coin.ToString()));
    if (r.villageCoin.Sign() < 0)
        out.push_back(fmt::format("the village coin balance is {}", r.villageCoin.ToString()));
    // The label is the word the message uses and can differ from the field: fishCoin is reported
    // as yarn.
    const std::pair<const char*, int> counts[] = {
        {"diamond", r.diamond}, {"nail", r.nail},        {"paint", r.paint},      {"ad ticket", r.adTicket},
        {"yarn", r.fishCoin},   {"cat coin", r.catCoin}, {"pass star", r.passExp}};
    for (const auto& [name, value] : counts)
        if (value < 0) out.push_back(fmt::format("the {} balance is {}", name, value));
}

// Every place of a stage that holds goods: its storages, its machines and its vehicles.
void CheckGoods(int stageId, const Varnok::StageData& stage, std::vector<std::string>& out) {
    // Maps a good's id to the first place it was met in. It lives for one call, so the same id in
    // two stages is no breach.
    std::map<int, std::string> placeOf;
    auto place = [&](const Varnok::FishCommodityData* good, const std::string& where) {
        if (!good) return;
        auto [it, fresh] = placeOf.emplace(good->id, where);
        // emplace keeps the first entry, so good 7 in storage 1 and then in machine 2 yields a
        // message naming both. The usedIDs test runs only at the first meeting, which reports an
        // unlisted id once.
        if (!fresh)
            out.push_back(
                fmt::format("stage {}: good {} is both in {} and in {}", stageId, good->id, it->second, where));
        else if (!stage.usedIDs.contains(good->id))
            out.push_back(
                fmt::format("stage {}: good {} in {} has an id that is not in use", stageId, good->id, where));
    };
    for (const auto& [storage, goods] : stage.dicCommodity)
        for (const auto& good : goods) place(good.get(), fmt::format("storage {}", storage));
    for (const auto& [machine, good] : stage.dicMachineHaveFish) place(good.get(), fmt::format("machine {}", machine));
    // haveFish is a list of lists, and the message counts the outer index from 1.
    for (const auto& [car, data] : stage.dicCars)
        for (std::size_t i = 0; i < data.haveFish.size(); ++i)
            for (const auto& good : data.haveFish[i]) place(good.get(), fmt::format("vehicle {} #{}", car, i + 1));
}

}  // namespace

std::vector<std::string> RecordBreaches(const Varnok::UserData& record) {
    std::vector<std::string> out;
    CheckBalances(record, out);
    for (const auto& [stageId, stage] : record.dicStageData) CheckGoods(stageId, stage, out);
    return out;
}

}  // namespace drive
