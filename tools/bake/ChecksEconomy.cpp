// Rules of the orders, the shop, the crates, the star pass, the special delivery and the workshop.

#include <fmt/format.h>

#include <algorithm>
#include <numeric>

#include "Checks.h"
#include "config/EconomyRows.h"
#include "config/WorkshopRows.h"

namespace bake {
namespace {

using namespace Varnok;

void CheckOrders(const Content& content, Problems& p) {
    if (auto* bands = content.Get<DROrderReward>("OrderReward")) {
        int next = 1;
        for (const auto& b : bands->Rows()) {
            if (b->OrderRangeMin != next) p.Row("OrderReward", b->Id, fmt::format("the band must start at {}", next));
            if (b->OrderRangeMin > b->OrderRangeMax) p.Row("OrderReward", b->Id, "min is above max");
            next = b->OrderRangeMax + 1;
        }
        if (next != 101) p.Table("OrderReward", "the bands must cover 1-100");
    }
    if (auto* gems = content.Get<DROrderGem>("OrderGem"))
        for (const auto& g : gems->Rows())
            if (g->Gem < 1) p.Row("OrderGem", g->Id, "Gem must be at least 1");
}

void CheckBoxes(const Content& content, Problems& p) {
    auto* boxes = content.Get<DRRandomBoxRatio>("RandomBoxRatio");
    if (!boxes) return;
    std::map<int, std::vector<const DRRandomBoxRatio*>> byBox;
    for (const auto& row : boxes->Rows()) byBox[row->BoxID].push_back(row.get());
    for (auto& [box, rows] : byBox) {
        std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->ChildId < b->ChildId; });
        int total = 0, randomCards = 0;
        for (const auto* r : rows) {
            total += r->Ratio;
            bool randomCard = !r->Reward.empty() && r->Reward[0] == 4;
            randomCards += randomCard;
            if (!randomCard && r->Ratio <= 0) p.Row("RandomBoxRatio", r->Id, "Ratio must be above 0");
            if (!r->Reward.empty() && (r->Reward[0] == 3 || r->Reward[0] == 10))
                p.Row("RandomBoxRatio", r->Id, fmt::format("item type {} cannot be in a crate", r->Reward[0]));
            if (r->RewardCountMin < 1 || r->RewardCountMin > r->RewardCountMax)
                p.Row("RandomBoxRatio", r->Id, "RewardCountMin must be at least 1 and at most RewardCountMax");
        }
        if (total != 100)
            p.Row("RandomBoxRatio", rows.front()->Id, fmt::format("box {} Ratio adds to {}, not 100", box, total));
        if (rows.front()->MaxQuantity < 1) p.Row("RandomBoxRatio", rows.front()->Id, "MaxQuantity must be at least 1");
        if (randomCards > 1)
            p.Row("RandomBoxRatio", rows.front()->Id, fmt::format("box {} has more than one type-4 entry", box));
    }
}

void CheckShop(const Content& content, Problems& p) {
    if (auto* categories = content.Get<DRShopCategory>("ShopCategory")) {
        for (int type : {0, 1, 2})
            if (std::none_of(categories->Rows().begin(), categories->Rows().end(),
                             [&](const auto& c) { return c->ShopType == type; }))
                p.Table("ShopCategory", fmt::format("no category of ShopType {}", type));
        for (const auto& c : categories->Rows())
            if (c->Stick.empty() || c->Stick[0] < 0) p.Row("ShopCategory", c->Id, "Stick must start at 0 or above");
    }
    auto* items = content.Get<DRShopItem>("ShopItem");
    if (!items) return;
    std::map<long long, int> packSeller;
    for (const auto& item : items->Rows()) {
        auto bad = [&](std::string why) { p.Row("ShopItem", item->Id, std::move(why)); };
        std::vector<long long> n;
        if (!SplitInts(item->Item, '_', n) || n.size() != 3) continue;  // the reward rules report it
        if (n[0] == 7) {
            if (auto [it, fresh] = packSeller.emplace(n[1], item->Id); !fresh)
                bad(fmt::format("pack {} is sold by item {} already", n[1], it->second));
            bool starter = n[1] == 9;
            if (item->PriceType == 2 && !starter) bad("PriceType 2 is for the starter pack only");
            if (!starter && item->PriceType != 1) bad("a pack is sold with PriceType 1");
        }
        if (item->PriceType == 1 && item->PriceValue < 1) bad("PriceValue must be at least 1");
        if (n[0] == 1 && n[1] == 2) {
            if (item->PriceType != -1 || (item->FreeLimit <= 0 && item->AdLimit <= 0))
                bad("diamonds are free or for ads: PriceType -1 with a FreeLimit or AdLimit above 0");
            if (item->AdLimit > 0 && item->AdId.empty()) bad("AdLimit above 0 needs an AdId");
        }
    }
    const std::map<int, long long> fixedPacks = {{707, 9}, {702, 4}, {703, 1}, {701, 5}, {709, 6}, {710, 7}};
    for (auto [itemId, pack] : fixedPacks) {
        const auto* item = items->Get(itemId);
        std::vector<long long> n;
        if (item && (!SplitInts(item->Item, '_', n) || n.size() != 3 || n[0] != 7 || n[1] != pack))
            p.Row("ShopItem", itemId, fmt::format("must sell pack {}", pack));
    }
    const std::map<int, std::pair<long long, long long>> fixedGoods = {{101, {1, 2}}, {201, {1, 3}}, {301, {1, 1}}};
    for (const auto& [itemId, goods] : fixedGoods) {
        const auto* item = items->Get(itemId);
        std::vector<long long> n;
        // Coins may also be sold as minutes of production (5_1_minutes).
        if (item && (!SplitInts(item->Item, '_', n) || n.size() != 3 ||
                     ((n[0] != goods.first || n[1] != goods.second) && !(goods.second == 1 && n[0] == 5 && n[1] == 1))))
            p.Row("ShopItem", itemId, fmt::format("must sell currency {}", goods.second));
    }
    for (int itemId = 714; itemId <= 718; ++itemId)
        if (const auto* item = items->Get(itemId); item && !item->Item.starts_with("7_"))
            p.Row("ShopItem", itemId, "must sell a pack");
    if (auto* packs = content.Get<DRPackage>("Package"))
        for (const auto& pack : packs->Rows())
            if (!packSeller.count(pack->Id)) p.Row("Package", pack->Id, "no shop item sells it");
}

void CheckPackages(const Content& content, Problems& p) {
    auto* packs = content.Get<DRPackage>("Package");
    if (!packs) return;
    for (const auto& pack : packs->Rows()) {
        auto bad = [&](std::string why) { p.Row("Package", pack->Id, std::move(why)); };
        int id = pack->Id;
        if (id == 9 && pack->PackageType != 2) bad("PackageType must be 2");
        if ((id == 5 || id == 6 || id == 7) && pack->PackageType != 3) bad("PackageType must be 3");
        if ((id == 1 || pack->ActiveCondition == "-1") && pack->Timelimit != 0) bad("Timelimit must be 0");
        if (id == 5 && !pack->Discount.empty()) bad("Discount must be empty");
        if ((id == 6 || id == 7) && pack->Discount.empty()) bad("Discount must be set");
        if (id == 4 && pack->Reward.find("8_6_") == std::string::npos) bad("the premium pack must grant privilege 6");
    }
}

void CheckPassAndDelivery(const Content& content, Problems& p) {
    if (auto* pass = content.Get<DRLumberPass>("LumberPass")) {
        const auto& rows = pass->Rows();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i]->Id != int(i) + 1)
                p.Row("LumberPass", rows[i]->Id, fmt::format("ids run 1-30; {} expected", i + 1));
            if (rows[i]->Exp <= 0) p.Row("LumberPass", rows[i]->Id, "Exp must be above 0");
        }
        if (rows.size() != 30) p.Table("LumberPass", fmt::format("{} levels, not 30", rows.size()));
    }
    if (auto* missions = content.Get<DRLumberPassMission>("LumberPassMission"))
        for (const auto& m : missions->Rows()) {
            if (m->Type < 1 || m->Type > 13) p.Row("LumberPassMission", m->Id, "Type must be 1-13");
            if (m->Reward.starts_with("2_")) p.Row("LumberPassMission", m->Id, "Reward must not be a crate");
            if (m->Type == 1 && !m->Reward.starts_with("1_8_"))
                p.Row("LumberPassMission", m->Id, "attendance pays only pass stars");
        }
    if (auto* delivery = content.Get<DRSpecialDelivery>("SpecialDelivery")) {
        const auto& rows = delivery->Rows();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i]->Id != int(i) + 1) p.Row("SpecialDelivery", rows[i]->Id, "ids must be 1-6");
            if (rows[i]->Cost < 1 && rows[i]->PriceType != 0)
                p.Row("SpecialDelivery", rows[i]->Id, "Cost must be at least 1");
        }
        if (rows.size() != 6) p.Table("SpecialDelivery", "ids must be exactly 1-6");
    }
    if (auto* levels = content.Get<DRSpecialDeliveryLv>("SpecialDeliveryLv"))
        for (const auto& l : levels->Rows()) {
            if (SplitText(l->GachaInfo, '|').size() != l->GachaRatio.size())
                p.Row("SpecialDeliveryLv", l->Id, "GachaInfo and GachaRatio differ in length");
            if (std::accumulate(l->GachaRatio.begin(), l->GachaRatio.end(), 0) != 10000)
                p.Row("SpecialDeliveryLv", l->Id, "GachaRatio must add to 10000");
            if (l->UpgradeReward.starts_with("2_"))
                p.Row("SpecialDeliveryLv", l->Id, "UpgradeReward must not be a crate");
        }
    if (auto* banks = content.Get<DRPiggyBank>("PiggyBank")) {
        double least = content.Number("piggiy_bank_open_min", 0);
        for (const auto& b : banks->Rows())
            if (b->NormalMax < least || b->NoAdMax < least)
                p.Row("PiggyBank", b->Id, "NormalMax and NoAdMax must be at least piggiy_bank_open_min");
    }
}

void CheckWorkshop(const Content& content, Problems& p) {
    auto* orders = content.Get<DRWorkshopOrder>("WorkshopOrder");
    if (!orders) return;
    auto* steps = content.Get<DRWorkshopStep>("WorkshopStep");
    const auto& rows = orders->Rows();
    if (rows.size() > 7) p.Table("WorkshopOrder", "at most seven blueprints");
    double goldFactor = content.Number("workshop_reward_gold_multiple", 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& o = *rows[i];
        auto bad = [&](std::string why) { p.Row("WorkshopOrder", o.Id, std::move(why)); };
        if (o.Id != int(i) + 1) bad(fmt::format("ids run 1, 2, ...; {} expected", i + 1));
        if (o.Id == 1 && (o.NeedWorkshop != -1 || o.NeedValue != -1))
            bad("blueprint 1 needs NeedWorkshop and NeedValue -1");
        if (o.Id > 1 && o.NeedWorkshop != o.Id - 1) bad(fmt::format("NeedWorkshop must be {}", o.Id - 1));
        if (o.ExpressTimeLimit <= o.ExpressReactTime + o.BuildTime)
            bad("ExpressTimeLimit must exceed ExpressReactTime + BuildTime");
        if (o.GoldRewardMin * goldFactor < 100) bad("GoldRewardMin x workshop_reward_gold_multiple is below 100");
        if (o.GoldRewardMin >= o.GoldRewardMax) bad("GoldRewardMin must be below GoldRewardMax");
        if (SplitText(o.ExtraReward, '|').size() != o.ExtraRewardPercent.size())
            bad("ExtraReward and ExtraRewardPercent differ in length");
        if (!steps) continue;
        int wood = 0, nail = 0, paint = 0, found = 0;
        for (const auto& s : steps->Rows()) {
            if (s->WorkshopId != o.Id) continue;
            if (s->Step != ++found) p.Row("WorkshopStep", s->Id, fmt::format("Step must be {}", found));
            if (s->Step < o.MaxStep) wood += s->RequiredWood, nail += s->RequiredNail, paint += s->RequiredPaint;
        }
        if (found != o.MaxStep) bad(fmt::format("has {} steps, MaxStep {}", found, o.MaxStep));
        if (wood > o.RequiredWood || nail > o.RequiredNail || paint > o.RequiredPaint)
            bad("the steps before the last need more than the order's totals");
    }
}

}  // namespace

void CheckEconomy(const Content& content, Problems& problems) {
    CheckOrders(content, problems);
    CheckBoxes(content, problems);
    CheckShop(content, problems);
    CheckPackages(content, problems);
    CheckPassAndDelivery(content, problems);
    CheckWorkshop(content, problems);
}

}  // namespace bake
