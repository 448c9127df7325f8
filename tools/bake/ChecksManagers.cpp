// Rules of the manager cards, their levels and skills, and of the missions.

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

#include "Checks.h"
#include "config/EconomyRows.h"
#include "config/ManagerRows.h"
#include "config/ProductionRows.h"

namespace bake {
namespace {

using namespace Varnok;

// One "type_target" pair of SkillType. A target of -1 is accepted without a lookup in any table.
struct Skill {
    int type = 0, target = 0;
};

// Timed types follow rules of their own: they stand last on the card, are left out of the limit of
// four, and need hours above 0 at level 0. A new timed type added here gets all three.
bool IsTimed(int type) {
    return type == 22 || type == 23 || type == 34;
}

// The "type_target" pairs of a card; false when one is not two integers.
bool SkillsOf(const DRManagerCard& card, std::vector<Skill>& skills) {
    // Clearing first lets callers reuse one vector for all cards. "12_101|3_1001" gives {12, 101}
    // and {3, 1001}. On a bad pair the vector keeps the pairs read before it, so a caller that
    // ignores the result sees a partial list, not the last card's.
    skills.clear();
    for (const auto& pair : SplitText(card.SkillType, '|')) {
        std::vector<long long> n;
        if (!SplitInts(pair, '_', n) || n.size() != 2) return false;
        skills.push_back({int(n[0]), int(n[1])});
    }
    return true;
}

// The "hours_power" pairs of a level; hours and power may be fractions.
bool ValuesOf(const std::string& text, std::vector<std::pair<double, double>>& values) {
    values.clear();
    for (const auto& pair : SplitText(text, '|')) {
        auto parts = SplitText(pair, '_');
        if (parts.size() != 2) return false;
        char *endA = nullptr, *endB = nullptr;
        double hours = std::strtod(parts[0].c_str(), &endA), power = std::strtod(parts[1].c_str(), &endB);
        // strtod leaves the end pointer at the first character it could not use, so "1.5x" stops
        // at the x and fails. An empty part needs its own test: nothing is read, yet the end
        // pointer stands on the terminator and looks like success.
        if (parts[0].empty() || parts[1].empty() || *endA || *endB) return false;
        values.emplace_back(hours, power);
    }
    return true;
}

void CheckCardSkills(const Content& content, Problems& p, const DRManagerCard& card, const std::vector<Skill>& skills) {
    auto bad = [&](std::string why) { p.Row("ManagerCard", card.Id, std::move(why)); };
    auto* types = content.Get<DRManagerSkillType>("ManagerSkillType");
    int ordinary = 0;
    for (std::size_t i = 0; i < skills.size(); ++i) {
        const Skill& s = skills[i];
        if (types && !types->Has(s.type)) bad(fmt::format("skill type {} has no ManagerSkillType row", s.type));
        // The id may be in any one of the three tables; whether that kind of target suits the
        // skill type is not tested here.
        bool target = s.target == -1 || content.Has("Machine", s.target) || content.Has("Vehicle", s.target) ||
                      content.Has("Storage", s.target);
        if (!target) bad(fmt::format("skill {} aims at {}, no machine, vehicle or storage", s.type, s.target));
        // With two timed skills on a card the first cannot be last, so this also limits a card to
        // one of them.
        if (IsTimed(s.type) && i + 1 != skills.size()) bad(fmt::format("timed skill {} must come last", s.type));
        if (!IsTimed(s.type)) ++ordinary;
    }
    // Four ordinary skills followed by a timed one, five in all, still pass.
    if (ordinary > 4) bad(fmt::format("{} ordinary skills; at most four", ordinary));
}

void CheckCards(const Content& content, Problems& p) {
    auto* cards = content.Get<DRManagerCard>("ManagerCard");
    if (!cards) return;
    std::vector<Skill> skills;
    std::set<int> catalogues;
    for (const auto& card : cards->Rows()) {
        auto bad = [&](std::string why) { p.Row("ManagerCard", card->Id, std::move(why)); };
        // Collected before the skill test can skip the card, so a card with a bad SkillType still
        // counts towards its catalogue.
        catalogues.insert(card->CatalogType);
        // Later rules read skills[0], so an empty list has to leave the loop here along with an
        // unreadable one.
        if (!SkillsOf(*card, skills) || skills.empty()) {
            bad("SkillType must be one or more type_target pairs");
            continue;
        }
        CheckCardSkills(content, p, *card, skills);
        if (card->Grade < 1 || card->Grade > 3) bad("Grade must be 1-3");
        if (card->PurchaseGem < 1) bad("PurchaseGem must be at least 1");
        if (card->UnlockType == 1 && !content.Has("Stage", card->UnlockValue))
            bad(fmt::format("UnlockValue {} is no stage", card->UnlockValue));
        // Card ids with the UnlockType each must have. Cards not listed are free in this respect.
        const std::map<int, int> unlock = {{12, 2}, {13, 3}, {14, 4}};
        if (auto it = unlock.find(card->Id); it != unlock.end() && card->UnlockType != it->second)
            bad(fmt::format("UnlockType must be {}", it->second));
        // Card ids with the vehicle each one drives. CheckVehicles holds the same three pairs from
        // the vehicle's side, so a change to one map needs the same change in the other.
        const std::map<int, int> drivers = {{12, 1001}, {13, 1006}, {15, 1007}};
        if (auto it = drivers.find(card->Id); it != drivers.end()) {
            if (card->TargetId != it->second) bad(fmt::format("TargetId must be {}", it->second));
            for (const auto& s : skills)
                if ((s.type == 2 || s.type == 3) && s.target != it->second)
                    bad(fmt::format("skill {} must aim at vehicle {}", s.type, it->second));
            if (card->UnlockType == 1) bad("a driver does not unlock by stage");
        }
        // Runs for each card but acts only on the given id. The size is compared first, so
        // skills[0] is read only when there is exactly one skill. Card 21 passes with "22_-1" and
        // fails with "22_-1|2_1001".
        auto only = [&](int id, int type) {
            if (card->Id == id && (skills.size() != 1 || skills[0].type != type))
                bad(fmt::format("must hold only skill {}", type));
        };
        only(21, 22), only(38, 23), only(25, 24);
        if (card->Id == 25 && !skills.empty() && skills[0].target != -1) bad("skill 24 must aim at -1");
        auto inRange = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
        int id = card->Id, group = card->GroupType;
        // Ties id ranges to GroupType: card 18 passes in group 7 and fails in group 8. Cards 15
        // and 21 stand apart from their neighbours, in groups 9-11 and 8. Ids above 38 may have
        // any group, while ids below 1 fit no branch.
        bool section = (inRange(id, 1, 14) && inRange(group, 1, 6)) || (inRange(id, 16, 20) && group == 7) ||
                       ((id == 21 || inRange(id, 26, 38)) && group == 8) ||
                       ((id == 15 || inRange(id, 22, 25)) && inRange(group, 9, 11)) || id > 38;
        if (!section) bad(fmt::format("GroupType {} is not the card's section", group));
        const std::string& icon = card->SkillIcon;
        // The length test comes first because the three reads from the end need it. In "cat_3_1"
        // they find '1', '_' and '3'. The cast matters because isdigit is undefined for a negative
        // char.
        bool shape = icon.size() > 4 && std::isdigit((unsigned char)icon[icon.size() - 1]) &&
                     icon[icon.size() - 2] == '_' && std::isdigit((unsigned char)icon[icon.size() - 3]);
        if (card->ManagerType == 1 && !shape) bad("SkillIcon must end in digit_digit (look and line)");
    }
    for (int catalogue : {2, 4})
        if (!catalogues.count(catalogue)) p.Table("ManagerCard", fmt::format("catalogue {} holds no card", catalogue));
    bool away = false, pantry = false;
    // A second pass over all cards, including those the first loop skipped. The two skills may sit
    // on different cards, and one message covers either being absent.
    for (const auto& card : cards->Rows()) {
        SkillsOf(*card, skills);
        for (const auto& s : skills) away |= s.type == 17 && s.target == -1, pantry |= s.type == 24 && s.target == -1;
    }
    if (!away || !pantry) p.Table("ManagerCard", "no card holds skill 17 and skill 24 aimed at -1");
    // Only the first card holding one of these skills is read, so a second one would never work.
    const std::set<int> single = {1, 2, 3, 12, 14, 15, 16, 17, 21, 24};
    // Maps type and target to the first card in row order that holds them. If cards 5 and 9 both
    // have "2_1001", card 9 is reported and card 5 named. The same type with another target is
    // another key and no clash. A card that repeats a pair is reported against itself.
    std::map<std::pair<int, int>, int> holder;
    for (const auto& card : cards->Rows()) {
        SkillsOf(*card, skills);
        for (const auto& s : skills)
            if (single.count(s.type))
                if (auto [it, fresh] = holder.emplace(std::pair(s.type, s.target), card->Id); !fresh)
                    p.Row("ManagerCard", card->Id,
                          fmt::format("skill {} aimed at {} is card {}'s already; only the first card is read", s.type,
                                      s.target, it->second));
    }
}

void CheckUpgrades(const Content& content, Problems& p) {
    auto* cards = content.Get<DRManagerCard>("ManagerCard");
    auto* upgrades = content.Get<DRManagerUpgrade>("ManagerUpgrade");
    if (!cards || !upgrades) return;
    // Holds the last row seen for each manager, which is the highest level as long as the levels
    // ascend. The pointers are borrowed from the table.
    std::map<int, const DRManagerUpgrade*> top;
    std::map<int, int> nextLevel;
    std::vector<Skill> skills;
    std::vector<std::pair<double, double>> values;
    for (const auto& u : upgrades->Rows()) {
        auto bad = [&](std::string why) { p.Row("ManagerUpgrade", u->Id, std::move(why)); };
        // The map creates a missing entry as 0, so a manager's first row must be level 0. The
        // reference lets the next expected level be written back below.
        int& expected = nextLevel[u->ManagerId];
        if (u->Level != expected) bad(fmt::format("Level must be {}", expected));
        // Follows the level found, not the one expected, so a gap is reported once: levels 0, 1,
        // 3, 4 give one problem, at 3.
        expected = u->Level + 1;
        top[u->ManagerId] = u.get();
        const auto* card = cards->Get(u->ManagerId);
        // Level order and top row are recorded before this point, so they cover rows whose card is
        // absent or unreadable too. The skill rules need the card's list.
        if (!card || !SkillsOf(*card, skills)) continue;
        // Powers belong to skills by position, so equal counts are needed before the loops below
        // index both lists with one i.
        if (!ValuesOf(u->SkillValue, values) || values.size() != skills.size()) {
            bad("SkillValue must hold one hours_power pair per skill");
            continue;
        }
        for (std::size_t i = 0; i < skills.size(); ++i) {
            int t = skills[i].type;
            double power = values[i].second;
            // Applies at every level, not just the first: 1.5 passes, while 50 is taken for a
            // percentage and reported.
            if ((t == 8 || t == 10 || t == 11 || t == 18) && (power < 1 || power > 10))
                bad(fmt::format("skill {} power {} must be a factor from 1 to 10, not a percentage", t, power));
        }
        // The remaining rules fix the starting values and concern level 0 alone.
        if (u->Level != 0) continue;
        for (std::size_t i = 0; i < skills.size(); ++i) {
            int t = skills[i].type;
            auto [hours, power] = values[i];
            if ((t == 1 || t == 8 || t == 10 || t == 11 || t == 16 || t == 17 || t == 18 || t == 21) && power != 1)
                bad(fmt::format("skill {} power must be 1 at level 0", t));
            if ((t == 12 || t == 14 || t == 15 || t == 19 || t == 20 || t == 35 || t == 36) && power != 0)
                bad(fmt::format("skill {} power must be 0 at level 0", t));
            if (IsTimed(t) && hours <= 0) bad(fmt::format("timed skill {} needs hours above 0", t));
            // The cards are the three drivers listed in CheckCards; a new driver has to be added
            // here and on the rule for skill 3 as well.
            if ((card->Id == 12 || card->Id == 13 || card->Id == 15) && t == 2 && power < 4)
                bad("skill 2 must be at least 4 at level 0");
            if ((card->Id == 12 || card->Id == 13 || card->Id == 15) && t == 3 && power <= 0)
                bad("skill 3 must be above 0 at level 0");
            if (card->Id == 25 && t == 24 && power != 80) bad("skill 24 power must be 80 at level 0");
        }
    }
    for (const auto& card : cards->Rows()) {
        auto it = top.find(card->Id);
        // The last row has to carry both end values. Adding a level therefore means giving the old
        // top row real costs and moving 9999 and -1 to the new one.
        if (it == top.end())
            p.Row("ManagerCard", card->Id, "ManagerUpgrade has no levels for it");
        else if (it->second->NeedCard != 9999 || it->second->NeedBiz != -1)
            p.Row("ManagerUpgrade", it->second->Id, "the top level must have NeedCard 9999 and NeedBiz -1");
    }
}

void CheckMissions(const Content& content, Problems& p) {
    if (auto* types = content.Get<DRMissionType>("MissionType"))
        // Hiring (12) counts all the time too: the cats of a coast are often all hired before its hire
        // mission shows, and one that counted only while shown would wait for the next coast.
        for (int t : {1, 2, 3, 12, 13, 15, 16, 17})
            if (auto* row = types->Get(t); row && row->IsCumulative != 1)
                p.Row("MissionType", t, "IsCumulative must be 1");
    auto* missions = content.Get<DRMission>("Mission");
    if (!missions) return;
    auto* machines = content.Get<DRMachine>("Machine");
    // Id of the first mission in row order that travels to stage 2; 0 means none was found.
    int firstTravel = 0;
    for (const auto& m : missions->Rows()) {
        auto bad = [&](std::string why) { p.Row("Mission", m->Id, std::move(why)); };
        int t = m->Type, target = m->TargetId, value = m->TargetValue;
        if (t == 18 || t == 19) bad(fmt::format("type {} never progresses", t));
        if (t == 8 && target != 1) bad("TargetId must be 1");
        if ((t == 5 || t == 6 || t == 10 || t == 11 || t == 12 || t == 14) && target != -1) bad("TargetId must be -1");
        if (t == 4 && (target < 2 || target > 5)) bad("TargetId must be a processing state 2-5");
        // Without the Machine table these targets go untested.
        if ((t == 1 || t == 2 || t == 16 || t == 17) && machines && !machines->Has(target))
            bad(fmt::format("TargetId {} is no machine", target));
        if (t == 15 && !content.Has("Stage", target)) bad(fmt::format("TargetId {} is no stage", target));
        if (t == 3 && !content.Has("Fishpond", target)) bad(fmt::format("TargetId {} is no pond", target));
        if ((t == 2 || t == 3 || t == 13 || t == 15) && value != 1) bad("TargetValue must be 1");
        if (t == 17 && value > 2) bad("TargetValue must be at most 2");
        if (t == 15 && target == 2 && !firstTravel) firstTravel = m->Id;
        // Looks at single rewards only: "2_5" is reported, "2_5|1_10" is not. The underscore keeps
        // a reward such as "20_1" from matching.
        if (SplitText(m->Reward, '|').size() == 1 && m->Reward.starts_with("2_")) bad("Reward must not be a crate");
    }
    if (const auto* m25 = missions->Get(25)) {
        // Order is judged by id: a first travel with id 20 is reported, one with id 30 is fine.
        if (firstTravel && firstTravel < 25) p.Row("Mission", 25, "must come before the travel to stage 2");
        // These are the types whose TargetId must be a machine in the loop above; for others the
        // number means something else and must not be looked up here.
        if (machines && (m25->Type == 1 || m25->Type == 2 || m25->Type == 16 || m25->Type == 17)) {
            const auto* machine = machines->Get(m25->TargetId);
            if (machine && machine->NeedStage != 1) p.Row("Mission", 25, "must aim at a stage-1 machine");
        }
    }
}

}  // namespace

// The checks do not depend on one another. Each one fetches its own tables and returns or skips
// rules when they are absent.
void CheckManagers(const Content& content, Problems& problems) {
    CheckCards(content, problems);
    CheckUpgrades(content, problems);
    CheckMissions(content, problems);
}

}  // namespace bake
