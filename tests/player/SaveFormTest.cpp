/*
 * Pins down the JSON text in which a player record is saved. Records are built in code, written
 * with ToSaveJson, compared with exact JSON and read back with FromSaveJson into a fresh record,
 * which must equal the first and give the same text again. Other tests feed hand-written text to
 * the reader to see what happens to missing, unknown and unreadable values, and what the report
 * says about them. Because the stored names and their order are checked, a changed field list
 * shows up here.
 */
#include "player/SaveForm.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>

#include "player/RecordFiller.h"
#include "player/UserData.h"

using namespace Varnok;
using Json = nlohmann::ordered_json;

namespace {

// Each call starts a new filler, so two filled records are equal to each other.
UserData Filled() {
    UserData record;
    Varnok::testing::DistinctFiller().Fill(record);
    return record;
}

std::unique_ptr<FishCommodityData> Good(int id, int fishId, FishCommodityState state) {
    auto good = std::make_unique<FishCommodityData>();
    good->id = id;
    good->fishId = fishId;
    good->state = state;
    return good;
}

}  // namespace

TEST(PlayerRecordTest, AFreshRecordHasItsInitialValues) {
    UserData fresh;
    EXPECT_EQ(fresh.level, 1);
    EXPECT_EQ(fresh.stageId, 1);
    EXPECT_EQ(fresh.currentStage, 1);
    EXPECT_EQ(fresh.speedUpValueByAdBooster, 1);
    EXPECT_TRUE(fresh.machine201FirstPut && fresh.isFirstOpenManagerInfo && fresh.isFirstTipManagerInfo);
    EXPECT_TRUE(fresh.coin.IsZero() && fresh.villageCoin.IsZero());
    EXPECT_EQ(fresh.diamond + fresh.nail + fresh.paint + fresh.adTicket + fresh.fishCoin + fresh.catCoin, 0);
    // Copied into a plain list so that the comparison covers the order of the entries too. A fresh
    // record already holds all three order types, with an end time of 0.
    std::vector<std::pair<ProductOrderType, std::int64_t>> cooldowns(fresh.dicOrderCoolEndTicks.begin(),
                                                                     fresh.dicOrderCoolEndTicks.end());
    EXPECT_EQ(cooldowns,
              (std::vector<std::pair<ProductOrderType, std::int64_t>>{
                  {ProductOrderType::Normal, 0}, {ProductOrderType::Mananger, 0}, {ProductOrderType::Workshop, 0}}));
    EXPECT_TRUE(fresh.dicStageData.empty());

    // Card 1 starts with one copy and card 2 with none; in the other values checked here they are
    // alike.
    ManagerCardInfo first(1), second(2);
    EXPECT_EQ(first.haveCard, 1);
    EXPECT_EQ(second.haveCard, 0);
    for (const auto* card : {&first, &second}) {
        EXPECT_EQ(card->level, 0);
        EXPECT_EQ(card->autoState, AutoState::None);
        EXPECT_EQ(card->unlock, ManagerCardUnLock::None);
        EXPECT_EQ(card->stageAutoStateNeedLevel, 1);
    }
    // The level comes first and the id second, and subNowLevel starts at the given level.
    MachineBaseData machine(3, 201);
    EXPECT_EQ(machine.id, 201);
    EXPECT_EQ(machine.level, 3);
    EXPECT_EQ(machine.subNowLevel, 3);
    EXPECT_EQ(machine.ProgressEvolve, 1);
}

TEST(PlayerRecordTest, ARecordWithEveryFieldFilledIsEqualAfterASaveAndALoad) {
    const UserData filled = Filled();
    const UserData fresh;
    int fields = 0;
    // Guards the round trip below: a field left at its initial value could get lost in saving
    // without making the records differ.
    ForEachField<UserData>([&](const char* name, auto member) {
        ++fields;
        EXPECT_FALSE(SameSaved(filled.*member, fresh.*member)) << name << " was not filled";
    });
    // The number of saved fields; a field added to the list has to be counted here and in the test
    // of the names.
    EXPECT_EQ(fields, 81);

    std::string text = ToSaveJson(filled);
    // Parsing and dumping again gives the same bytes, so the writer matches the compact form of
    // the JSON library.
    EXPECT_EQ(Json::parse(text).dump(), text);
    UserData loaded;
    SaveFormReport report = FromSaveJson(text, loaded);
    EXPECT_TRUE(report.parsed);
    EXPECT_TRUE(report.unknownFields.empty());
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(report.unreadableValues.empty()) << report.unreadableValues.front();
    EXPECT_TRUE(loaded == filled);
    EXPECT_EQ(ToSaveJson(loaded), text);  // a second save is byte for byte the first

    // The comparison reaches the deepest entries: a good on board a vehicle of the second stage.
    auto& stage = std::next(loaded.dicStageData.begin())->second;
    auto& car = stage.dicCars.begin()->second;
    // A single number is changed and then put back, so that the next check depends on the null
    // entry alone.
    car.haveFish[1][0]->fishId += 1;
    EXPECT_FALSE(loaded == filled);
    car.haveFish[1][0]->fishId -= 1;
    // The filler leaves the second owned entry of a list null, so this turns a null into a good.
    car.haveFish[1][1] = Good(1, 1, FishCommodityState::Freeze);  // a null entry is not any good
    EXPECT_FALSE(loaded == filled);
}

TEST(PlayerRecordTest, FieldsAreStoredUnderTheirOwnNamesInDeclarationOrder) {
    // The ordered JSON type keeps the keys as they stand in the text, so the list shows the order
    // in which they were written.
    auto names = [](const std::string& text) {
        std::vector<std::string> keys;
        Json stored = Json::parse(text);
        for (const auto& [key, value] : stored.items()) keys.push_back(key);
        return keys;
    };
    auto user = names(ToSaveJson(UserData{}));
    ASSERT_EQ(user.size(), 81u);
    EXPECT_EQ(user.front(), "exp");
    // Positions are counted from 0. A field inserted or moved before one of them shifts it and
    // fails the check.
    EXPECT_EQ(user[45], "dicStageData");
    EXPECT_EQ(user[73], "allGetFish_activity");
    EXPECT_EQ(user[79], "dicStarPassRecived");
    EXPECT_EQ(user.back(), "dicStarPassMission");
    auto car = names(ToSaveJson(CarBaseData{}));
    // Keys 4 and 5 of a car, spelled exactly as in the code. Renaming a member would change its
    // key, and a save with the old key would then report it as unknown.
    EXPECT_EQ(std::vector(car.begin() + 4, car.begin() + 6), (std::vector<std::string>{"capactity", "maxCapactity"}));
    EXPECT_EQ(names(ToSaveJson(Fishpond{})), (std::vector<std::string>{"id", "fish", "isOpend"}));
}

TEST(PlayerRecordTest, EdgeValuesKeepTheirValueAndForm) {
    // 2^70 is 1180591620717411303424, too large for any 64-bit integer.
    const engine::BigInt pow70 = engine::BigInt(2).Pow(70);
    const float inf = std::numeric_limits<float>::infinity();
    // Both helpers create the entry on first use, under the keys 1 and 1001 that the paths of the
    // cases name.
    auto stage = [](UserData& u) -> StageData& { return u.dicStageData[1]; };
    auto car = [&](UserData& u) -> CarBaseData& { return stage(u).dicCars[1001]; };
    // One value to set, the JSON path at which it is stored, and the exact JSON expected there.
    struct Case {
        const char* name;
        std::function<void(UserData&)> set;
        const char* pointer;
        Json stored;
    };
    // Big integers are stored as text, ticks as plain numbers. The tick value 2^53 + 1 is the
    // first whole number that a double cannot hold, so it would change if it passed through one.
    // Infinities and not-a-number have no JSON number and are written as text. An amount keeps its
    // integer half and its float half apart, even where they disagree.
    const Case cases[] = {
        {"big integer past 2^64", [&](UserData& u) { u.coin = pow70 + 1; }, "/coin", "1180591620717411303425"},
        {"negative big integer", [&](UserData& u) { u.villageCoin = -pow70; }, "/villageCoin",
         "-1180591620717411303424"},
        {"ticks above 2^53", [](UserData& u) { u.LastActiveTime = (std::int64_t(1) << 53) + 1; }, "/LastActiveTime",
         Json(std::int64_t(9007199254740993))},
        {"largest ticks", [](UserData& u) { u.StarPassEndTime = std::numeric_limits<std::int64_t>::max(); },
         "/StarPassEndTime", Json(std::numeric_limits<std::int64_t>::max())},
        {"smallest ticks", [](UserData& u) { u.FirstOpenTime = std::numeric_limits<std::int64_t>::min(); },
         "/FirstOpenTime", Json(std::numeric_limits<std::int64_t>::min())},
        {"both halves of an overflowed amount",
         [&](UserData& u) { stage(u).dicMachine[201].revenue = BIorF(pow70 * 7, inf); },
         "/dicStageData/1/dicMachine/201/revenue", Json{{"bi", "8264141345021879123968"}, {"f", "inf"}}},
        {"halves that disagree", [&](UserData& u) { stage(u).allMachineRevenue = BIorF(engine::BigInt(-3), 0.5f); },
         "/dicStageData/1/allMachineRevenue", Json{{"bi", "-3"}, {"f", 0.5}}},
        {"negative infinity", [&](UserData& u) { car(u).speed = -inf; }, "/dicStageData/1/dicCars/1001/speed", "-inf"},
        {"not a number", [&](UserData& u) { car(u).wakeNowTime = std::nanf(""); },
         "/dicStageData/1/dicCars/1001/wakeNowTime", "nan"},
        {"a float by its shortest text", [&](UserData& u) { car(u).baseSpeed = 0.1f; },
         "/dicStageData/1/dicCars/1001/baseSpeed", 0.1},
        {"negative zero", [&](UserData& u) { car(u).baseSpeed = -0.0f; }, "/dicStageData/1/dicCars/1001/baseSpeed",
         -0.0},
        {"largest float", [&](UserData& u) { car(u).speed = FLT_MAX; }, "/dicStageData/1/dicCars/1001/speed",
         double(FLT_MAX)},
        {"smallest subnormal float", [&](UserData& u) { car(u).speed = FLT_TRUE_MIN; },
         "/dicStageData/1/dicCars/1001/speed", 1e-45},
        {"null and filled map entries",
         [](UserData& u) {
             // A null entry keeps its key and is stored as null, and 202 stays ahead of 201
             // because it was added first.
             u.dicStageData[1].dicMachineHaveFish[202] = nullptr;
             u.dicStageData[1].dicMachineHaveFish[201] = Good(7, 2, FishCommodityState::Sanding);
         },
         "/dicStageData/1/dicMachineHaveFish",
         Json{{"202", nullptr}, {"201", {{"id", 7}, {"fishId", 2}, {"state", 5}}}}},
        {"empty lists and null list entries",
         [](UserData& u) {
             auto& storages = u.dicStageData[1].dicCommodity;
             // Naming the key is enough to create an empty list, which must come back as an empty
             // list and not vanish.
             storages[30];
             storages[-1].push_back(nullptr);
             storages[-1].push_back(Good(0, 1, FishCommodityState::Freeze));
         },
         "/dicStageData/1/dicCommodity",
         Json{{"30", Json::array()}, {"-1", {nullptr, {{"id", 0}, {"fishId", 1}, {"state", 1}}}}}},
        {"map order, not key order",
         [](UserData& u) {
             // Entries are stored in the order they were added; sorting by key would put a_end
             // first.
             u.dicEvent2Ticks["z_end"] = -1;
             u.dicEvent2Ticks["a_end"] = std::int64_t(1) << 62;
         },
         "/dicEvent2Ticks", Json{{"z_end", -1}, {"a_end", std::int64_t(1) << 62}}},
        {"texts that need escaping",
         [](UserData& u) {
             // Mixes quotes, a backslash, control characters and a letter outside ASCII, all in a
             // key.
             u.dicEvent2Ticks["say \"hi\" \\ \n\t\x01 \u732b"] = 1;
             u.dicEvent2Ticks["plain"] = 2;
         },
         "/dicEvent2Ticks", Json{{"say \"hi\" \\ \n\t\x01 \u732b", 1}, {"plain", 2}}},
        {"enum keys in their own order",
         [](UserData& u) {
             // Moves a fresh entry to the end. The path below looks at another map, so this order
             // is covered by the comparison of the second save with the first.
             u.dicOrderCoolEndTicks.MoveToBack(ProductOrderType::Normal);
             // Enum keys are stored as their numbers, here 5 before 1, in the order they were
             // added.
             u.userAdBoosterBuffEndTicks[EnumAdBooster::FlashOrder] = 5;
             u.userAdBoosterBuffEndTicks[EnumAdBooster::VIP_Gold] = 6;
         },
         "/userAdBoosterBuffEndTicks", Json{{"5", 5}, {"1", 6}}},
        {"empty inner maps", [](UserData& u) { u.userDailyFreeShopItems["2026-12-29"]; }, "/userDailyFreeShopItems",
         Json{{"2026-12-29", Json::object()}}},
        {"goods ids in the order they were taken",
         [](UserData& u) {
             // The set gives its ids back as inserted, 5, 0, 3, not sorted.
             for (int id : {5, 0, 3}) u.dicStageData[1].usedIDs.insert(id);
         },
         "/dicStageData/1/usedIDs", Json{5, 0, 3}},
        {"pairs and rewards as arrays",
         [&](UserData& u) {
             // The expected value covers only the rewards; this pair is checked by the round trip
             // of the whole record.
             u.dicWorkshopBlueprintInfo[3] = {2, true};
             auto order = std::make_unique<WorkshopOrder>();
             order->rewards.emplace_back(EnumItemType::Currency, 1, pow70);
             u.workshopGoingOrder.push_back(std::move(order));
         },
         "/workshopGoingOrder/0/rewards", Json{{1, 1, "1180591620717411303424"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserData record;
        c.set(record);
        std::string text = ToSaveJson(record);
        Json stored = Json::parse(text);
        EXPECT_EQ(stored.dump(), text);  // the JSON library's own compact form, byte for byte
        // Objects of the ordered JSON type compare with their order, so entries in the wrong order
        // fail here as well.
        EXPECT_EQ(stored.at(Json::json_pointer(c.pointer)), c.stored);
        // Negative and positive zero compare as equal, so the sign needs a check of its own.
        if (c.stored.is_number_float()) {  // also the sign of a zero
            EXPECT_EQ(std::signbit(stored.at(Json::json_pointer(c.pointer)).get<double>()),
                      std::signbit(c.stored.get<double>()));
        }
        UserData loaded;
        EXPECT_TRUE(FromSaveJson(text, loaded).unreadableValues.empty());
        // Holds for the not-a-number case too, so the comparison of records must treat two such
        // values as the same, which the plain float comparison does not.
        EXPECT_TRUE(loaded == record);
        // Catches differences in form or order that the comparison of the records might not see.
        EXPECT_EQ(ToSaveJson(loaded), text);
    }
}

TEST(PlayerRecordTest, AMissingFieldGetsItsInitialValue) {
    UserData empty;
    // An empty object is a valid save that names nothing, so each field keeps its initial value.
    FromSaveJson("{}", empty);
    EXPECT_TRUE(empty == UserData{});

    UserData record;
    record.diamond = 12;  // what the text does not name stays as it was
    // Names only a few fields at each depth: in the record, a stage, a car, an order in a list and
    // two cards.
    auto report = FromSaveJson(R"({"level": 7,
        "dicStageData": {"3": {"fishingCatAmount": 2, "dicCars": {"1001": {"level": 4}},
                               "openedProductOrders": [{"needProductCount": 9}]}},
        "dicManagerCards": {"1": {"level": 2}, "5": {"id": 5}}})",
                               record);
    EXPECT_TRUE(report.parsed);
    EXPECT_TRUE(report.unknownFields.empty() && report.unreadableValues.empty());
    EXPECT_EQ(record.level, 7);
    EXPECT_EQ(record.diamond, 12);
    EXPECT_EQ(record.stageId, 1);
    EXPECT_TRUE(record.machine201FirstPut);
    // The map is not named in the text, so its three initial entries stay.
    EXPECT_EQ(record.dicOrderCoolEndTicks.size(), 3u);
    const StageData& stage = record.dicStageData.at(3);
    EXPECT_EQ(stage.fishingCatAmount, 2);
    // A stage made for a key in the text starts from the initial values of its type, and these are
    // not all 0.
    EXPECT_EQ(stage.fishingCatLevel, 1);
    EXPECT_EQ(stage.feedCatLevel, 1);
    EXPECT_EQ(stage.dicCars.at(1001).level, 4);
    EXPECT_EQ(stage.openedProductOrders.at(0)->needProductCount, 9);
    EXPECT_EQ(stage.openedProductOrders.at(0)->adAddition, 1);
    const ManagerCardInfo& first = record.dicManagerCards.at(1);
    EXPECT_EQ(first.level, 2);
    EXPECT_EQ(first.haveCard, 1);  // card 1's own initial copy, taken from its key
    // The text gives card 1 no id; it comes from the map key.
    EXPECT_EQ(first.id, 1);
    const ManagerCardInfo& fifth = record.dicManagerCards.at(5);
    // Only card 1 starts with a copy, so a card made for key 5 has none.
    EXPECT_EQ(fifth.haveCard, 0);
    EXPECT_EQ(fifth.autoState, AutoState::None);
    EXPECT_EQ(fifth.lastStageAutoState, AutoState::None);
    EXPECT_EQ(fifth.unlock, ManagerCardUnLock::None);
    EXPECT_EQ(fifth.stageAutoStateNeedLevel, 1);
}

TEST(PlayerRecordTest, UnknownFieldsAndUnreadableValuesAreReportedAndLeftOut) {
    UserData record;
    // Each bad value fails in its own way. "7" is text where a number belongs, 3000000000 is above
    // the int limit of 2147483647, -2147483649 is one below the lower limit, 1.5 is not whole, and
    // 1e39 is beyond the largest float of about 3.4e38. The villageCoin value is 2^64 - 1, given
    // as a number instead of text, and is accepted.
    auto report = FromSaveJson(R"({"exp": 5, "level": "7", "diamond": 3000000000, "nail": -2147483649,
        "coin": "12a", "villageCoin": 18446744073709551615, "paint": 1.5, "oldField": [1],
        "dicStageData": {"x": {}, "2": {"retired": true, "feedCatLevel": 4,
                                         "dicCars": {"1001": {"speed": 1e39, "baseSpeed": "fast", "Amount": 3}}}},
        "DicItem": [1, 2], "isStarterPop": 1, "workshopBuildInfo": [[1, 0], [2]]})",
                               record);
    EXPECT_TRUE(report.parsed);
    // Fields are read in declaration order, each record's unknown names after its own fields.
    EXPECT_EQ(report.unknownFields, (std::vector<std::string>{"dicStageData.2.retired", "oldField"}));
    // A path joins field names, map keys and list positions with dots: workshopBuildInfo.1 is the
    // second entry of that list, which has one number where two are needed.
    EXPECT_EQ(report.unreadableValues,
              (std::vector<std::string>{"level", "coin", "diamond", "nail", "paint", "workshopBuildInfo.1",
                                        "isStarterPop", "dicStageData.x", "dicStageData.2.dicCars.1001.speed",
                                        "dicStageData.2.dicCars.1001.baseSpeed", "DicItem"}));
    EXPECT_EQ(record.exp, 5);
    // An unreadable value leaves the field as it was, here at the initial 1, and reading goes on
    // with the next field.
    EXPECT_EQ(record.level, 1);
    EXPECT_EQ(record.diamond, 0);
    EXPECT_EQ(record.nail, 0);
    EXPECT_TRUE(record.coin.IsZero());
    EXPECT_EQ(record.villageCoin, engine::BigInt::FromUint64(18446744073709551615u));
    // The key x is not a number, so its entry is dropped and only stage 2 remains.
    EXPECT_EQ(record.dicStageData.size(), 1u);
    const CarBaseData& car = record.dicStageData.at(2).dicCars.at(1001);
    EXPECT_EQ(car.speed, 0.0f);
    // Amount follows two unreadable values in the same car and is still read.
    EXPECT_EQ(car.Amount, 3);
    EXPECT_EQ(record.dicStageData.at(2).feedCatLevel, 4);
    EXPECT_EQ(record.workshopBuildInfo.size(), 2u);  // the entry keeps its place with zeros

    // Covers empty, cut short and malformed text, and also valid JSON that is not an object. In
    // each case parsed is false and the record keeps its exp of 9.
    for (const char* text : {"", "{\"exp\": 5", "not json", "[1, 2]", "17"}) {
        UserData untouched;
        untouched.exp = 9;
        EXPECT_FALSE(FromSaveJson(text, untouched).parsed) << text;
        EXPECT_EQ(untouched.exp, 9) << text;
    }
}
