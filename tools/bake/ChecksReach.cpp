// Rules about what every player holds at a point of the game: the cat coins and the cards gathered on stage 1, and
// the crates and draws that rely on them.

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "Checks.h"
#include "config/EconomyRows.h"
#include "config/ManagerRows.h"
#include "config/ProductionRows.h"

namespace bake {
namespace {

using namespace Varnok;

/// What the rewards of stage 1 and of the missions before the travel to stage 2 have given every player.
struct StageOneGains {
    long long catCoins = 0;
    std::set<int> catalogues;  // of the cards granted
};

// The missions are met in id order; the first type-15 mission aimed at stage 2 ends stage 1.
std::optional<StageOneGains> GainsOfStageOne(const Content& content) {
    auto* missions = content.Get<DRMission>("Mission");
    auto* cards = content.Get<DRManagerCard>("ManagerCard");
    if (!missions || !cards) return std::nullopt;
    StageOneGains gains;
    auto add = [&](const std::string& reward) {
        for (const auto& part : SplitText(reward, '|')) {
            std::vector<long long> n;
            if (!SplitInts(part, '_', n) || n.size() != 3) continue;
            if (n[0] == 1 && n[1] == 6) gains.catCoins += n[2];
            if (const auto* card = n[0] == 3 ? cards->Get(int(n[1])) : nullptr)
                gains.catalogues.insert(card->CatalogType);
        }
    };
    for (const auto& m : missions->Rows()) {
        if (m->Type == 15 && m->TargetId == 2) break;
        add(m->Reward);
    }
    if (auto* stages = content.Get<DRStage>("Stage"))
        if (const auto* first = stages->Get(1)) add(first->StageReward);
    return gains;
}

// Why a crate cannot open for a player who has only the stage-1 catalogues, or empty.
std::string WhyBoxIsClosed(const Content& content, const StageOneGains& gains, int box) {
    auto* boxes = content.Get<DRRandomBoxRatio>("RandomBoxRatio");
    if (!boxes) return {};
    bool any = false;
    for (const auto& row : boxes->Rows()) {
        if (row->BoxID != box) continue;
        any = true;
        if (row->Reward.size() == 2 && row->Reward[0] == 4 && !gains.catalogues.count(row->Reward[1]))
            return fmt::format("row {} draws a card of catalogue {}, which no player holds by stage 2", row->Id,
                               row->Reward[1]);
    }
    return any ? "" : fmt::format("crate {} has no rows", box);
}

void CheckStageTwoPrice(const Content& content, const StageOneGains& gains, Problems& p) {
    auto* stages = content.Get<DRStage>("Stage");
    const auto* second = stages ? stages->Get(2) : nullptr;
    if (second && gains.catCoins < second->StageJellyCost)
        p.Row("Stage", 2,
              fmt::format("StageJellyCost {} is more than the {} cat coins that stage 1 and its missions give",
                          second->StageJellyCost, gains.catCoins));
}

// The free, starter and campaign crates (1, 4, 5) are lost, and VIP orders pay crate 1, unless they open.
void CheckEarlyBoxes(const Content& content, const StageOneGains& gains, Problems& p) {
    auto* boxes = content.Get<DRRandomBoxRatio>("RandomBoxRatio");
    if (!boxes) return;
    for (int box : {1, 4, 5}) {
        std::string why = WhyBoxIsClosed(content, gains, box);
        auto first = std::find_if(boxes->Rows().begin(), boxes->Rows().end(),
                                  [&](const auto& row) { return row->BoxID == box; });
        if (!why.empty() && first != boxes->Rows().end())
            p.Row("RandomBoxRatio", (*first)->Id, fmt::format("crate {} must open from the start: {}", box, why));
    }
}

// A delivery draw of a card of a catalogue the player lacks, or of a crate that cannot open, grants nothing.
void CheckDeliveryDraws(const Content& content, const StageOneGains& gains, Problems& p) {
    auto* levels = content.Get<DRSpecialDeliveryLv>("SpecialDeliveryLv");
    if (!levels) return;
    for (const auto& level : levels->Rows())
        for (const auto& part : SplitText(level->GachaInfo, '|')) {
            std::vector<long long> n;
            if (!SplitInts(part, '_', n) || n.size() != 3) continue;  // the reward rules report it
            if (n[0] == 4 && !gains.catalogues.count(int(n[1])))
                p.Row("SpecialDeliveryLv", level->Id,
                      fmt::format("GachaInfo '{}' draws a card of catalogue {}, which no player holds by stage 2", part,
                                  n[1]));
            if (n[0] == 2)
                if (std::string why = WhyBoxIsClosed(content, gains, int(n[1])); !why.empty())
                    p.Row("SpecialDeliveryLv", level->Id,
                          fmt::format("GachaInfo '{}' gives crate {}, which cannot open: {}", part, n[1], why));
        }
}

}  // namespace

void CheckReach(const Content& content, Problems& problems) {
    auto gains = GainsOfStageOne(content);
    if (!gains) return;
    CheckStageTwoPrice(content, *gains, problems);
    CheckEarlyBoxes(content, *gains, problems);
    CheckDeliveryDraws(content, *gains, problems);
}

}  // namespace bake
