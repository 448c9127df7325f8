// Rules of the orders, the shop, the crates, the star pass, the special delivery and the workshop.

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "Checks.h"
#include "config/EconomyRows.h"
#include "config/ManagerRows.h"
#include "config/WorkshopRows.h"

namespace bake {
namespace {

using namespace Varnok;

// Walks the bands in file order, with `next` as the first order not yet covered. Bands 1-20 and
// 21-100 move it from 1 to 21 to 101, which passes.
void CheckOrders(const Content& content, Problems& p) {
    if (auto* bands = content.Get<DROrderReward>("OrderReward")) {
        int next = 1;
        for (const auto& b : bands->Rows()) {
            if (b->OrderRangeMin != next) p.Row("OrderReward", b->Id, fmt::format("the band must start at {}", next));
            if (b->OrderRangeMin > b->OrderRangeMax) p.Row("OrderReward", b->Id, "min is above max");
            // Goes on from this band's own maximum, so one gap is reported once: after 1-20, a
            // band 25-100 is told to start at 21, and the end check still finds 101.
            next = b->OrderRangeMax + 1;
        }
        if (next != 101) p.Table("OrderReward", "the bands must cover 1-100");
    }
    if (auto* gems = content.Get<DROrderGem>("OrderGem"))
        for (const auto& g : gems->Rows())
            if (g->Gem < 1) p.Row("OrderGem", g->Id, "Gem must be at least 1");
}

// Gathers the rows by box first, because the ratio sum and the limit on type-4 entries hold for a
// box as a whole. Problems of a whole box are reported at its row with the lowest ChildId.
void CheckBoxes(const Content& content, Problems& p) {
    auto* boxes = content.Get<DRRandomBoxRatio>("RandomBoxRatio");
    if (!boxes) return;
    std::map<int, std::vector<const DRRandomBoxRatio*>> byBox;
    for (const auto& row : boxes->Rows()) byBox[row->BoxID].push_back(row.get());
    for (auto& [box, rows] : byBox) {
        // The order matters beyond the messages: MaxQuantity is read from the front row alone, so
        // the row with the lowest ChildId decides it for the box.
        std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->ChildId < b->ChildId; });
        int total = 0, randomCards = 0;
        for (const auto* r : rows) {
            total += r->Ratio;
            // The first number of Reward is the item type. A type-4 entry may have a Ratio of 0 or
            // less, yet its Ratio still goes into the total that must be 100.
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

// What a shop item sells, for the one kind a category holds: coins count alike as currency or as minutes.
std::string KindOf(const DRShopItem& item) {
    std::vector<long long> n;
    // Text that is not three integers becomes its own kind, so it agrees only with an item of the
    // very same text.
    if (!SplitInts(item.Item, '_', n) || n.size() != 3) return item.Item;
    // Both "5_1_60" and "1_1_500" are coins, while "1_2_10" is "currency 2". This test must come
    // before the general currency one, which would otherwise name coins "currency 1".
    if (n[0] == 5 || (n[0] == 1 && n[1] == 1)) return "coins";
    if (n[0] == 1) return fmt::format("currency {}", n[1]);
    const std::map<long long, std::string> kinds = {{2, "crates"},     {3, "cards"}, {4, "cards"},
                                                    {6, "fish cards"}, {7, "packs"}, {8, "privileges"}};
    auto it = kinds.find(n[0]);
    return it == kinds.end() ? fmt::format("item type {}", n[0]) : it->second;
}

// The first item found in the shop table sets the kind of its category, and the later ones are
// held against it. Types 3 and 4 both count as cards, so they may share a category.
void CheckCategoryKinds(const engine::DataTable<DRShopCategory>& categories, const engine::DataTable<DRShopItem>& items,
                        Problems& p) {
    for (const auto& c : categories.Rows()) {
        std::string first;
        for (int id : c->ItemId) {
            const auto* item = items.Get(id);
            if (!item) continue;  // the reference rules report it
            std::string kind = KindOf(*item);
            if (first.empty()) first = kind;
            if (kind != first)
                p.Row("ShopCategory", c->Id, fmt::format("item {} sells {}; the category holds {}", id, kind, first));
        }
    }
}

// Checks the categories and the items apart, since either table may be missing, and compares them
// only when both are there. The pass over the items also records who sells which pack, which the
// last rule needs.
void CheckShop(const Content& content, Problems& p) {
    auto* categories = content.Get<DRShopCategory>("ShopCategory");
    if (categories) {
        for (int type : {0, 1, 2})
            if (std::none_of(categories->Rows().begin(), categories->Rows().end(),
                             [&](const auto& c) { return c->ShopType == type; }))
                p.Table("ShopCategory", fmt::format("no category of ShopType {}", type));
        for (const auto& c : categories->Rows())
            if (c->Stick.empty() || c->Stick[0] < 0) p.Row("ShopCategory", c->Id, "Stick must start at 0 or above");
    }
    auto* items = content.Get<DRShopItem>("ShopItem");
    if (!items) return;
    if (categories) CheckCategoryKinds(*categories, *items, p);
    // Pack id to the first shop item that sells it. It must be filled from all items before the
    // packages are looked up in it below.
    std::map<long long, int> packSeller;
    for (const auto& item : items->Rows()) {
        auto bad = [&](std::string why) { p.Row("ShopItem", item->Id, std::move(why)); };
        std::vector<long long> n;
        if (!SplitInts(item->Item, '_', n) || n.size() != 3) continue;  // the reward rules report it
        if (n[0] == 7) {
            // On a repeat, emplace leaves the earlier seller in place, and the iterator names it
            // in the message.
            if (auto [it, fresh] = packSeller.emplace(n[1], item->Id); !fresh)
                bad(fmt::format("pack {} is sold by item {} already", n[1], it->second));
            // Pack 9 is exempt from both price type rules, so its own price type is not checked
            // here.
            bool starter = n[1] == 9;
            if (item->PriceType == 2 && !starter) bad("PriceType 2 is for the starter pack only");
            if (!starter && item->PriceType != 1) bad("a pack is sold with PriceType 1");
        }
        if (item->PriceType == 1 && item->PriceValue < 1) bad("PriceValue must be at least 1");
        // Items "1_2_amount" are diamonds. With PriceType -1, a FreeLimit of 1 and an AdLimit of 0
        // pass; if both limits are 0 the item is refused.
        if (n[0] == 1 && n[1] == 2) {
            if (item->PriceType != -1 || (item->FreeLimit <= 0 && item->AdLimit <= 0))
                bad("diamonds are free or for ads: PriceType -1 with a FreeLimit or AdLimit above 0");
            if (item->AdLimit > 0 && item->AdId.empty()) bad("AdLimit above 0 needs an AdId");
        }
    }
    // Shop item id to the pack it must sell: item 707 has to read "7_9_count". An item that is not
    // in the table is passed over, so this rule does not demand that it exists.
    const std::map<int, long long> fixedPacks = {{707, 9}, {702, 4}, {703, 1}, {701, 5}, {709, 6}, {710, 7}};
    for (auto [itemId, pack] : fixedPacks) {
        const auto* item = items->Get(itemId);
        std::vector<long long> n;
        // The order of the tests counts: SplitInts fills `n`, and the size is known to be three
        // before its elements are read.
        if (item && (!SplitInts(item->Item, '_', n) || n.size() != 3 || n[0] != 7 || n[1] != pack))
            p.Row("ShopItem", itemId, fmt::format("must sell pack {}", pack));
    }
    // Shop item id to item type and currency: item 101 must read "1_2_amount". As with the packs,
    // a missing item is passed over.
    const std::map<int, std::pair<long long, long long>> fixedGoods = {{101, {1, 2}}, {201, {1, 3}}, {301, {1, 1}}};
    for (const auto& [itemId, goods] : fixedGoods) {
        const auto* item = items->Get(itemId);
        std::vector<long long> n;
        // Coins may also be sold as minutes of production (5_1_minutes).
        if (item && (!SplitInts(item->Item, '_', n) || n.size() != 3 ||
                     ((n[0] != goods.first || n[1] != goods.second) && !(goods.second == 1 && n[0] == 5 && n[1] == 1))))
            p.Row("ShopItem", itemId, fmt::format("must sell currency {}", goods.second));
    }
    // Tests just the leading "7_", so which pack these five items sell is left open.
    for (int itemId = 714; itemId <= 718; ++itemId)
        if (const auto* item = items->Get(itemId); item && !item->Item.starts_with("7_"))
            p.Row("ShopItem", itemId, "must sell a pack");
    // Runs the pack lookup the other way round: a package that no well-formed shop item sells is
    // reported at its own row.
    if (auto* packs = content.Get<DRPackage>("Package"))
        for (const auto& pack : packs->Rows())
            if (!packSeller.count(pack->Id)) p.Row("Package", pack->Id, "no shop item sells it");
}

// A pack that pops up needs a page, and a trigger serves one pack: a taken pack blocks those after it.
void CheckPopups(const engine::DataTable<DRPackage>& packs, Problems& p) {
    // Ids of the packs that have a page. The list is applied to packs of PackageType 1; other
    // types pop up without this test.
    const std::set<int> withPage = {1, 3, 8, 10, 11, 14, 15, 16, 17};
    std::map<long long, int> byTrigger;
    for (const auto& pack : packs.Rows()) {
        if (pack->PopupCondition == "-1") continue;
        std::vector<long long> n;
        // The first number is the trigger, and numbers after it play no part here: "3_5" and "3_9"
        // both claim trigger 3, so the second pack is reported.
        if (!SplitInts(pack->PopupCondition, '_', n) || n.empty()) {
            p.Row("Package", pack->Id, fmt::format("PopupCondition '{}' is no trigger", pack->PopupCondition));
            continue;
        }
        if (auto [it, fresh] = byTrigger.emplace(n[0], pack->Id); !fresh)
            p.Row("Package", pack->Id, fmt::format("trigger {} pops up pack {} already", n[0], it->second));
        if (pack->PackageType == 1 && !withPage.count(pack->Id))
            p.Row("Package", pack->Id, "pops up, but only packs 1, 3, 8, 10, 11 and 14-17 have a page");
    }
}

// Holds single packs, picked by id, to the values they must have, then checks the form of
// ActiveCondition for the whole table. The popup rules come last, as they compare packs with one
// another.
void CheckPackages(const Content& content, Problems& p) {
    auto* packs = content.Get<DRPackage>("Package");
    if (!packs) return;
    for (const auto& pack : packs->Rows()) {
        auto bad = [&](std::string why) { p.Row("Package", pack->Id, std::move(why)); };
        int id = pack->Id;
        if (id == 9 && pack->PackageType != 2) bad("PackageType must be 2");
        if ((id == 5 || id == 6 || id == 7) && pack->PackageType != 3) bad("PackageType must be 3");
        // A pack without an ActiveCondition, written "-1", must have no time limit, and pack 1
        // must have none whatever its condition.
        if ((id == 1 || pack->ActiveCondition == "-1") && pack->Timelimit != 0) bad("Timelimit must be 0");
        if (id == 5 && !pack->Discount.empty()) bad("Discount must be empty");
        if ((id == 6 || id == 7) && pack->Discount.empty()) bad("Discount must be set");
        if (id == 4 && pack->Reward.find("8_6_") == std::string::npos) bad("the premium pack must grant privilege 6");
        std::vector<long long> n;
        // "-1" is accepted before any splitting. Otherwise "2_10" passes, "7_1" fails on the kind
        // and "2" fails for want of a value; the size test must precede the read of n[0].
        if (pack->ActiveCondition != "-1" &&
            (!SplitInts(pack->ActiveCondition, '_', n) || n.size() != 2 || n[0] < 1 || n[0] > 6))
            bad(fmt::format("ActiveCondition '{}' must be -1 or a kind 1-6 and a value", pack->ActiveCondition));
    }
    CheckPopups(*packs, p);
}

// Diamonds of all rewards of a season against the diamonds that buy the stars of all its levels, or a season pays
// for the next one and diamonds are endless.
void CheckSeasonDiamonds(const Content& content, const engine::DataTable<DRLumberPass>& pass, Problems& p) {
    long long diamonds = 0, stars = 0;
    for (const auto& row : pass.Rows()) {
        // The first row is known by its address, not its id, so the rule holds even when the ids
        // are wrong. With Exp 100, 200 and 300 the season needs 500 stars.
        if (row.get() != pass.Rows().front().get()) stars += row->Exp;  // the first level is where a season starts
        for (const auto* reward : {&row->FreeReward, &row->PremiumReward})
            for (const auto& part : SplitText(*reward, '|')) {
                std::vector<long long> n;
                // A part such as "1_2_50" adds 50 diamonds. Other rewards, and parts that are not
                // three integers, add nothing.
                if (SplitInts(part, '_', n) && n.size() == 3 && n[0] == 1 && n[1] == 2) diamonds += n[2];
            }
    }
    double perPurchase = content.Number("lumberpass_exp", 500), base = content.Number("lumberpass_exp_cost_base", 0),
           add = content.Number("lumberpass_exp_cost_add", 0);
    if (perPurchase <= 0) return;
    // Rounds up, as a part of a purchase cannot be bought: 2300 stars at 500 a purchase give 2799
    // / 500, which is 5.
    long long purchases = (stars + (long long)perPurchase - 1) / (long long)perPurchase;
    // The price rises by `add` with each purchase, so this is the sum of an arithmetic series.
    // Five purchases with base 100 and add 20 cost 100 + 120 + 140 + 160 + 180 = 500 + 200 = 700.
    double price = base * double(purchases) + add * double(purchases) * double(purchases - 1) / 2;
    // Breaking even is refused too: with a price of 700, 700 diamonds are a problem and 699 are
    // not.
    if (double(diamonds) >= price)
        p.Table("LumberPass",
                fmt::format("a season gives {} diamonds, the stars of its levels cost {}", diamonds, price));
}

// Covers five tables that may each be missing without affecting the others. Ids of the pass and
// the delivery slots are compared with the row's position, so the rows must also stand in id
// order.
void CheckPassAndDelivery(const Content& content, Problems& p) {
    if (auto* pass = content.Get<DRLumberPass>("LumberPass")) {
        const auto& rows = pass->Rows();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i]->Id != int(i) + 1)
                p.Row("LumberPass", rows[i]->Id, fmt::format("ids run 1-30; {} expected", i + 1));
            if (rows[i]->Exp <= 0) p.Row("LumberPass", rows[i]->Id, "Exp must be above 0");
        }
        // Needed beside the id rule, which a short table satisfies: ten rows with ids 1 to 10 have
        // correct ids but are not 30 levels.
        if (rows.size() != 30) p.Table("LumberPass", fmt::format("{} levels, not 30", rows.size()));
        CheckSeasonDiamonds(content, *pass, p);
    }
    if (auto* missions = content.Get<DRLumberPassMission>("LumberPassMission"))
        for (const auto& m : missions->Rows()) {
            if (m->Type < 1 || m->Type > 13) p.Row("LumberPassMission", m->Id, "Type must be 1-13");
            if (m->Reward.starts_with("2_")) p.Row("LumberPassMission", m->Id, "Reward must not be a crate");
            // Type 1 is attendance, and its reward must begin with "1_8_", the pass stars.
            if (m->Type == 1 && !m->Reward.starts_with("1_8_"))
                p.Row("LumberPassMission", m->Id, "attendance pays only pass stars");
        }
    if (auto* delivery = content.Get<DRSpecialDelivery>("SpecialDelivery")) {
        const auto& rows = delivery->Rows();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i]->Id != int(i) + 1) p.Row("SpecialDelivery", rows[i]->Id, "ids must be 1-6");
            // PriceType 0 lifts the cost rule. An ad slot, PriceType -1, does not escape it and
            // needs an AdId as well.
            if (rows[i]->Cost < 1 && rows[i]->PriceType != 0)
                p.Row("SpecialDelivery", rows[i]->Id, "Cost must be at least 1");
            if (rows[i]->PriceType == -1 && rows[i]->AdId.empty())
                p.Row("SpecialDelivery", rows[i]->Id, "an ad slot needs an AdId");
        }
        if (rows.size() != 6) p.Table("SpecialDelivery", "ids must be exactly 1-6");
    }
    if (auto* levels = content.Get<DRSpecialDeliveryLv>("SpecialDeliveryLv"))
        for (const auto& l : levels->Rows()) {
            // Entries and ratios belong together by position. An empty GachaInfo still splits into
            // one piece, so it would need exactly one ratio.
            if (SplitText(l->GachaInfo, '|').size() != l->GachaRatio.size())
                p.Row("SpecialDeliveryLv", l->Id, "GachaInfo and GachaRatio differ in length");
            // Ratios are shares of 10000: 5000, 3000 and 2000 pass, and 5000 stands for one half.
            if (std::accumulate(l->GachaRatio.begin(), l->GachaRatio.end(), 0) != 10000)
                p.Row("SpecialDeliveryLv", l->Id, "GachaRatio must add to 10000");
            if (l->UpgradeReward.starts_with("2_"))
                p.Row("SpecialDeliveryLv", l->Id, "UpgradeReward must not be a crate");
        }
    if (auto* banks = content.Get<DRPiggyBank>("PiggyBank")) {
        // Without the configuration key the minimum is 0, so only a negative maximum would be
        // reported.
        double least = content.Number("piggiy_bank_open_min", 0);
        for (const auto& b : banks->Rows())
            if (b->NormalMax < least || b->NoAdMax < least)
                p.Row("PiggyBank", b->Id, "NormalMax and NoAdMax must be at least piggiy_bank_open_min");
    }
}

// The highest power that any level of any card gives a skill type; 1 when no card holds it.
double TopPower(const Content& content, int type) {
    auto* cards = content.Get<DRManagerCard>("ManagerCard");
    auto* upgrades = content.Get<DRManagerUpgrade>("ManagerUpgrade");
    // Starting at 1 keeps the result a neutral factor when no card has the skill, and a power
    // below 1 cannot lower it.
    double top = 1;
    if (!cards || !upgrades) return top;
    for (const auto& u : upgrades->Rows()) {
        const auto* card = cards->Get(u->ManagerId);
        if (!card) continue;
        auto skills = SplitText(card->SkillType, '|');
        auto values = SplitText(u->SkillValue, '|');
        // Skills and values match by position, and the shorter list ends the loop. With SkillType
        // "21_3|4_1" and SkillValue "10_1.5|10_2", type 21 gets the power 1.5.
        for (std::size_t i = 0; i < skills.size() && i < values.size(); ++i) {
            std::vector<long long> st;
            // Split as text because the power may be a fraction, which SplitInts would refuse.
            auto pair = SplitText(values[i], '_');
            if (SplitInts(skills[i], '_', st) && st.size() == 2 && st[0] == type && pair.size() == 2)
                top = std::max(top, std::atof(pair[1].c_str()));
        }
    }
    return top;
}

// The cook and the guests take one time per step of the longest blueprint, in milliseconds.
void CheckStepTimes(const Content& content, const engine::DataTable<DRWorkshopOrder>& orders, Problems& p) {
    if (!content.hasConfig) return;
    int longest = 0;
    // The longest blueprint sets the count for both keys: if MaxStep is 3, 5 and 4 in the table,
    // each key must hold five times.
    for (const auto& o : orders.Rows()) longest = std::max(longest, o->MaxStep);
    for (const char* key : {"workshop_cooking_time", "workshop_eating_time"}) {
        auto it = content.config.find(key);
        if (it == content.config.end()) continue;  // the configuration rules report it
        std::vector<long long> times;
        // A list that does not split or has the wrong length is reported as such, and its values
        // are then not judged. "1200|1500|900" suits three steps.
        if (!SplitInts(it->second.value, '|', times) || int(times.size()) != longest)
            p.Config(key, fmt::format("must hold {} times, one per step of the longest blueprint", longest));
        else if (std::any_of(times.begin(), times.end(), [](long long t) { return t < 100; }))
            p.Config(key, "holds milliseconds: every time is at least 100");
    }
}

// Compares each blueprint with its own steps, which are found by WorkshopId. Without the step
// table the rules on the order row still run, and the step times are checked once at the end.
void CheckWorkshop(const Content& content, Problems& p) {
    auto* orders = content.Get<DRWorkshopOrder>("WorkshopOrder");
    if (!orders) return;
    auto* steps = content.Get<DRWorkshopStep>("WorkshopStep");
    const auto& rows = orders->Rows();
    if (rows.size() > 7) p.Table("WorkshopOrder", "at most seven blueprints");
    double goldFactor = content.Number("workshop_reward_gold_multiple", 1);
    // Worked out once before the loop, as it goes through the upgrades of all cards and does not
    // depend on the blueprint.
    double fastest = TopPower(content, 21);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& o = *rows[i];
        auto bad = [&](std::string why) { p.Row("WorkshopOrder", o.Id, std::move(why)); };
        if (o.Id != int(i) + 1) bad(fmt::format("ids run 1, 2, ...; {} expected", i + 1));
        if (o.Id == 1 && (o.NeedWorkshop != -1 || o.NeedValue != -1))
            bad("blueprint 1 needs NeedWorkshop and NeedValue -1");
        // Makes the blueprints a chain in which each one requires the one before it: blueprint 3
        // needs NeedWorkshop 2.
        if (o.Id > 1 && o.NeedWorkshop != o.Id - 1) bad(fmt::format("NeedWorkshop must be {}", o.Id - 1));
        // Equality fails: with a react time of 10 and a build time of 60, a limit of 70 is refused
        // and 71 passes.
        if (o.ExpressTimeLimit <= o.ExpressReactTime + o.BuildTime)
            bad("ExpressTimeLimit must exceed ExpressReactTime + BuildTime");
        // The factor is applied before the comparison: a minimum of 40 with a factor of 2 gives 80
        // and is refused, while 50 gives exactly 100 and passes.
        if (o.GoldRewardMin * goldFactor < 100) bad("GoldRewardMin x workshop_reward_gold_multiple is below 100");
        if (o.GoldRewardMin >= o.GoldRewardMax) bad("GoldRewardMin must be below GoldRewardMax");
        if (SplitText(o.ExtraReward, '|').size() != o.ExtraRewardPercent.size())
            bad("ExtraReward and ExtraRewardPercent differ in length");
        if (!steps) continue;
        int wood = 0, nail = 0, paint = 0, found = 0;
        for (const auto& s : steps->Rows()) {
            if (s->WorkshopId != o.Id) continue;
            // Counts the steps and numbers them at once, so they must stand in step order. Steps 1
            // and 3 report the second as "Step must be 2", and `found` ends at 2 for the
            // comparison with MaxStep.
            if (s->Step != ++found) p.Row("WorkshopStep", s->Id, fmt::format("Step must be {}", found));
            // The last step stays out of the sums, which are held against the order's totals
            // below. Using a total up completely before the last step is allowed.
            if (s->Step < o.MaxStep) wood += s->RequiredWood, nail += s->RequiredNail, paint += s->RequiredPaint;
        }
        if (found != o.MaxStep) bad(fmt::format("has {} steps, MaxStep {}", found, o.MaxStep));
        if (wood > o.RequiredWood || nail > o.RequiredNail || paint > o.RequiredPaint)
            bad("the steps before the last need more than the order's totals");
        double seconds = 0;
        for (const auto& s : steps->Rows())
            if (s->WorkshopId == o.Id && s->Step < o.MaxStep) seconds += s->BuildTime;
        // The power counts twice, as a square: 40 s of steps at a top power of 1.5 become 40 x 1.5
        // x 1.5 = 90 s, so BuildTime must be above 90. When no card has the skill the factor is 1
        // and the plain sum is compared.
        if (seconds * fastest * fastest >= o.BuildTime)
            bad(fmt::format("the steps before the last take {} s, {} s with the top cooking skill {}; BuildTime is {}",
                            seconds, seconds * fastest * fastest, fastest, o.BuildTime));
    }
    CheckStepTimes(content, *orders, p);
}

}  // namespace

// The parts do not depend on one another; their order sets the order in which the problems are
// printed.
void CheckEconomy(const Content& content, Problems& problems) {
    CheckOrders(content, problems);
    CheckBoxes(content, problems);
    CheckShop(content, problems);
    CheckPackages(content, problems);
    CheckPassAndDelivery(content, problems);
    CheckWorkshop(content, problems);
}

}  // namespace bake
