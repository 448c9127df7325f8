// Rules of the production tables: stages, storages, machines, vehicles and fish.

#include <fmt/format.h>

#include <algorithm>

#include "Checks.h"

namespace bake {
namespace {

using namespace Varnok;

void CheckStages(const Content& content, Problems& p) {
    auto* stages = content.Get<DRStage>("Stage");
    if (!stages) return;
    const auto& rows = stages->Rows();
    // Ids must match positions, so a missing or misplaced stage also puts the rows after it out of
    // step, and each of those is reported.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i]->Id != int(i) + 1)
            p.Row("Stage", rows[i]->Id, fmt::format("ids run 1, 2, ...; {} expected", i + 1));
    if (rows.size() < 6) p.Table("Stage", fmt::format("{} rows; at least six are needed", rows.size()));
    for (int id : {1, 2})
        if (auto* s = stages->Get(id); s && s->RevenueMultiple < 1) p.Row("Stage", id, "RevenueMultiple is below 1");
    // Either row may be absent; the costs are compared only when both exist, and a difference is
    // reported once, against stage 1.
    auto *first = stages->Get(1), *second = stages->Get(2);
    if (first && second &&
        (first->StageGoldCost != second->StageGoldCost || first->StageJellyCost != second->StageJellyCost))
        p.Row("Stage", 1, "StageGoldCost and StageJellyCost must equal stage 2's");
    if (auto* autos = content.Get<DRManagerAuto>("ManagerAuto")) {
        for (const auto& s : rows)
            if (!autos->Has(s->Id)) p.Row("Stage", s->Id, "ManagerAuto has no row for the stage");
        // Walks the raw cells instead of the typed rows, so a new whole-number column is covered
        // without being named here. Column 0 is the id and is skipped, as are cells that hold no
        // int. The cell index also gives the column name for the message.
        for (const auto& row : content.Find("ManagerAuto")->cells)
            for (std::size_t c = 1; c < row.size(); ++c)
                if (auto* v = std::get_if<int>(&row[c]); v && *v < 1)
                    p.Row("ManagerAuto", std::get<int>(row[0]),
                          fmt::format("{} is below 1", content.Find("ManagerAuto")->rowClass->columns[c]));
    }
}

// The fixed layout of the storages the line is built of: id, type, attached machine or pond.
void CheckStorages(const Content& content, Problems& p) {
    auto* storages = content.Get<DRStorage>("Storage");
    if (!storages) return;
    std::vector<std::array<int, 3>> expected;
    // Storages 1-5 belong to the ponds of the same number, all with type 2.
    for (int pond = 1; pond <= 5; ++pond) expected.push_back({pond, 2, pond});
    expected.push_back({6, 3, -1});
    int next = 7;
    // Each machine takes two ids in a row, type 0 and then type 1, in the order of this list.
    // Storages 7 and 8 go to machine 101, 9 and 10 to 102, and after the yard 12 and 13 to 201.
    // The last pair, 28 and 29, goes to 403, which leaves 30 for the fixed entry below. Adding a
    // machine would shift all later ids and run into that 30.
    for (int machine : {101, 102, 201, 202, 203, 301, 302, 303, 401, 402, 403}) {
        if (machine == 201) expected.push_back({next++, 3, -1});  // the washer yard, 11
        expected.push_back({next++, 0, machine});
        expected.push_back({next++, 1, machine});
    }
    expected.push_back({30, 3, -1});
    // The two negative ids close the table. Their attach value of 0 is compared like any other,
    // unlike the -1 of the type 3 entries.
    expected.push_back({-1, 1, 0});
    expected.push_back({-2, 1, 0});
    const auto& rows = storages->Rows();
    // The layout comes to 32 rows: ids 1-30 and the two negative ones.
    if (rows.size() != expected.size())
        p.Table("Storage", fmt::format("{} rows; the line has exactly {}", rows.size(), expected.size()));
    // Stops at the shorter of the two lists; surplus or lacking rows show up in the count above.
    for (std::size_t i = 0; i < rows.size() && i < expected.size(); ++i) {
        const auto& s = *rows[i];
        auto [id, type, attach] = expected[i];
        // Type and AttachIds are compared only when the id fits, since they would otherwise be
        // held against another storage's entry. One inserted row still makes each row after it
        // report its id.
        if (s.Id != id) {
            p.Row("Storage", s.Id, fmt::format("row {} must be storage {}", i + 1, id));
            continue;
        }
        if (s.Type != type) p.Row("Storage", s.Id, fmt::format("Type {} must be {}", s.Type, type));
        // An expected value of -1 means the layout sets no AttachIds, so the row may hold any
        // number here.
        if (attach >= 0 && s.AttachIds != attach)
            p.Row("Storage", s.Id, fmt::format("AttachIds {} must be {}", s.AttachIds, attach));
    }
    // Covers all rows, including those the layout loop skipped or did not reach.
    for (const auto& s : rows) {
        if (s->Type == 3 && s->AttachIds > 100) p.Row("Storage", s->Id, "AttachIds is above 100 for a goods area");
        if (s->X < 1 || s->Y < 1 || s->Z < 1) p.Row("Storage", s->Id, "X, Y and Z must be at least 1");
    }
}

void CheckMachines(const Content& content, Problems& p) {
    auto* machines = content.Get<DRMachine>("Machine");
    if (!machines) return;
    auto* cards = content.Get<DRManagerCard>("ManagerCard");
    auto* perStage = content.Get<DRMachineManagerStage>("MachineManagerStage");
    auto* stages = content.Get<DRStage>("Stage");
    for (const auto& m : machines->Rows()) {
        auto bad = [&](std::string why) { p.Row("Machine", m->Id, std::move(why)); };
        const auto& evolve = m->ProgressEvolve;
        // The size is tested before the entries are read. Equal entries count as not ascending.
        if (evolve.size() != 2 || evolve[0] >= evolve[1]) bad("ProgressEvolve must be two ascending entries");
        if (SplitText(m->MachineIcon, '|').size() != 3) bad("MachineIcon must name three sprites");
        // The chain of else branches keeps NeedMachine[0] from being read unless there are two
        // entries. Machines 101 and 201 start with -2 where others name a machine that must exist.
        // The second entry has no rule here.
        if (m->NeedMachine.size() != 2) {
            bad("NeedMachine must have two entries");
        } else if (m->Id == 101 || m->Id == 201) {
            if (m->NeedMachine[0] != -2) bad("NeedMachine must start with -2");
        } else if (!machines->Has(m->NeedMachine[0])) {
            bad(fmt::format("NeedMachine {} is no machine", m->NeedMachine[0]));
        }
        // Both columns are texts split at '|' and must give exactly one whole number: "1000"
        // passes, "999" and "1000|5" are reported.
        for (const auto* big : {&m->RevenueAdd, &m->RevenueCostBase}) {
            std::vector<long long> n;
            if (!SplitInts(*big, '|', n) || n.size() != 1 || n[0] < 1000)
                bad(fmt::format("RevenueAdd and RevenueCostBase must be at least 1000, not '{}'", *big));
        }
        // The decrease applies ProgressMaxLevel - 1 times. With a base of 5000 and a decrease of
        // 100, 41 levels end at 5000 - 4000 = 1000 and pass, while 42 end at 900 and are reported.
        if (m->ProgressBase - m->ProgressDecrease * (m->ProgressMaxLevel - 1) < 1000)
            bad("ProgressBase - ProgressDecrease x (ProgressMaxLevel - 1) is below 1000");
        if (cards) {
            const auto* card = cards->Get(m->ManagerId);
            // The link must hold both ways: the machine names a card, and that card's TargetId
            // must name the machine.
            if (!card || card->TargetId != m->Id) bad(fmt::format("ManagerId {} is no card aimed at it", m->ManagerId));
        }
        if (m->Id == 202 && m->NeedStage < 2) bad("machine 202 opens the restaurant: NeedStage at least 2");
        if (perStage && stages) {
            for (const auto& s : stages->Rows()) {
                // Each pair of stage and machine needs a row of its own, so a new stage calls for
                // one more row per machine. A missing row is reported against the machine, a wrong
                // entry count against the MachineManagerStage row itself.
                auto found = std::find_if(perStage->Rows().begin(), perStage->Rows().end(), [&](const auto& row) {
                    return row->StageId == s->Id && row->MachineId == m->Id;
                });
                if (found == perStage->Rows().end())
                    bad(fmt::format("MachineManagerStage has no row for stage {}", s->Id));
                else if ((*found)->NeedManagerLevel.size() != evolve.size())
                    p.Row("MachineManagerStage", (*found)->Id,
                          "NeedManagerLevel must have one entry per ProgressEvolve");
            }
        }
    }
}

void CheckVehicles(const Content& content, Problems& p) {
    auto* vehicles = content.Get<DRVehicle>("Vehicle");
    if (!vehicles) return;
    // Vehicle ids with the manager card each must name; -1 stands for those without one. The three
    // real pairs mirror the drivers map in CheckCards. A vehicle that is not listed is not held to
    // any manager.
    const std::map<int, int> managers = {{1001, 12}, {1006, 13}, {1007, 15}, {1002, -1},
                                         {1003, -1}, {1004, -1}, {1005, -1}};
    auto* storages = content.Get<DRStorage>("Storage");
    for (const auto& v : vehicles->Rows()) {
        auto bad = [&](std::string why) { p.Row("Vehicle", v->Id, std::move(why)); };
        if (auto it = managers.find(v->Id); it != managers.end() && v->ManagerId != it->second)
            bad(fmt::format("ManagerId must be {}", it->second));
        if (v->CapacityBase < 4) bad("CapacityBase must be at least 4");
        if (v->CapacityAdd != 4) bad("CapacityAdd must be 4");
        // Just these three vehicles may have a MaxAmount other than 1.
        bool several = v->Id == 1001 || v->Id == 1004 || v->Id == 1005;
        if (!several && v->MaxAmount != 1) bad("MaxAmount must be 1");
        std::vector<long long> costs;
        // One price per unit: a MaxAmount of 3 needs a list such as "100|200|300".
        if (!SplitInts(v->BuyCost, '|', costs) || int(costs.size()) != v->MaxAmount)
            bad("BuyCost must hold MaxAmount big numbers");
        // count comes before at, which would throw for an unlisted vehicle. The test above 0 picks
        // the vehicles with a manager, and the fallback of 0 fails the rule that follows.
        if (content.hasConfig && managers.count(v->Id) && managers.at(v->Id) > 0) {
            std::string key = fmt::format("vehicle_{}_wake_time", v->Id);
            if (content.Number(key, 0) <= 0) p.Config(key, "must be above 0");
        }
        // Asks only that the key exists, for vehicles with and without a manager alike.
        if (content.hasConfig && !content.config.count(fmt::format("vehicle_{}_wake_time", v->Id)))
            p.Config(fmt::format("vehicle_{}_wake_time", v->Id), "is missing; every vehicle has one");
        std::vector<long long> to, from;
        // The rule concerns vehicles that deliver to storage 30. When either list cannot be split
        // the rule is skipped, and the order of the tests makes sure both lists are filled before
        // they are used.
        if (storages && SplitInts(v->StockStorage, '|', to) && SplitInts(v->PickupStorage, '|', from) &&
            std::find(to.begin(), to.end(), 30) != to.end()) {
            for (long long id : from) {
                const auto* s = storages->Get(int(id));
                // Type 1 with AttachIds 200-499 covers the second storage of machines 201 to 403.
                // Storage 13, of machine 201, is accepted; storage 8, of machine 101, and storage
                // 12, which has type 0, are not.
                if (!s || s->Type != 1 || s->AttachIds < 200 || s->AttachIds >= 500)
                    bad(fmt::format("puts into storage 30 but takes from {}, no output of a 2xx-4xx machine", id));
            }
        }
    }
}

void CheckFish(const Content& content, Problems& p) {
    auto* fish = content.Get<DRFish>("Fish");
    if (!fish) return;
    for (int id = 1; id <= 21; ++id)
        if (!fish->Has(id)) p.Table("Fish", fmt::format("fish {} is missing; 1-21 must all be there", id));
    for (const auto& f : fish->Rows()) {
        auto bad = [&](std::string why) { p.Row("Fish", f->Id, std::move(why)); };
        if (SplitText(f->MaterialIcon, '|').size() != 5) bad("MaterialIcon must have five entries");
        if (f->Id == 1 && f->Grade != -1) bad("Grade must be -1");
        // One flag serves two opposite rules: fish 4-17 must be plain and fish 18-21 must not.
        // Other ids are free.
        bool plain = f->SkillType == 0 || f->SkillType == 2;
        if (f->Id >= 4 && f->Id <= 17 && !plain) bad("SkillType must be 0 or 2");
        if (f->Id >= 18 && f->Id <= 21 && plain) bad("SkillType must be neither 0 nor 2 for a bonus fish");
    }
    if (auto* upgrades = content.Get<DRFishUpgrade>("FishUpgrade")) {
        // Last level seen for each fish. A new entry starts as 0, so the first level must be 1,
        // unlike manager levels, which start at 0.
        std::map<int, int> lastLevel;
        for (const auto& u : upgrades->Rows()) {
            int expected = lastLevel[u->FishId] + 1;
            if (u->Level != expected) p.Row("FishUpgrade", u->Id, fmt::format("Level must be {}", expected));
            // Stores the level found, so a gap is reported once and counting goes on from there.
            lastLevel[u->FishId] = u->Level;
            if (u->CardCost <= 0) p.Row("FishUpgrade", u->Id, "CardCost must be above 0");
            // 2000 passes and 1500 is reported; 0 is a multiple too and passes this rule.
            if (u->RevenueMultiple % 1000 != 0)
                p.Row("FishUpgrade", u->Id, "RevenueMultiple must be a multiple of 1000");
        }
        // Must run after the upgrade loop, because a fish has an entry in lastLevel only once one
        // of its rows has been read.
        for (const auto& f : fish->Rows())
            if (!lastLevel.count(f->Id)) p.Row("Fish", f->Id, "FishUpgrade has no levels for it");
    }
    if (auto* cats = content.Get<DRFishcatUpgrade>("FishcatUpgrade")) {
        const auto& rows = cats->Rows();
        bool exact = rows.size() == 60;
        // Ids must equal position + 1. The loop ends at the first mismatch, or does not start when
        // the count is wrong, so the table gets one message however many rows are off.
        for (std::size_t i = 0; exact && i < rows.size(); ++i) exact = rows[i]->Id == int(i) + 1;
        if (!exact) p.Table("FishcatUpgrade", "must hold exactly the rows 1-60");
    }
    if (auto* ponds = content.Get<DRFishpond>("Fishpond"))
        for (const auto& pond : ponds->Rows())
            if (pond->Quantity != 42) p.Row("Fishpond", pond->Id, "Quantity must be 42");
}

}  // namespace

// Each check reads content on its own and passes nothing to the next, so a new one can be added at
// any place in the list.
void CheckProduction(const Content& content, Problems& problems) {
    CheckStages(content, problems);
    CheckStorages(content, problems);
    CheckMachines(content, problems);
    CheckVehicles(content, problems);
    CheckFish(content, problems);
}

}  // namespace bake
