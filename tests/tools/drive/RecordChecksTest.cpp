/*
 * Builds a sound player record by hand, breaks one thing at a time in a fresh one and compares the
 * exact sentences that RecordBreaches returns. The same record then goes through a Hand to the
 * Monkey, whose Run returns a text naming the seed, the step and the breach.
 */
#include "RecordChecks.h"

#include <gtest/gtest.h>

#include <memory>

#include "Hand.h"
#include "Monkey.h"
#include "StillHand.h"
#include "player/UserData.h"

namespace {

std::unique_ptr<Varnok::FishCommodityData> Good(int id) {
    auto good = std::make_unique<Varnok::FishCommodityData>();
    good->id = id;
    good->fishId = 1;
    return good;
}

// A stage with goods 1 and 2 in a storage, 3 in a machine and 4 on a vehicle.
Varnok::UserData SoundRecord() {
    Varnok::UserData record;
    record.coin = engine::BigInt(100);
    Varnok::StageData& stage = record.dicStageData[1];
    for (int id : {1, 2, 3, 4}) stage.usedIDs.insert(id);
    stage.dicCommodity[7].push_back(Good(1));
    stage.dicCommodity[7].push_back(Good(2));
    stage.dicMachineHaveFish.insert_or_assign(101, Good(3));
    // A machine entry without a good: the check has to pass over the null pointer and report
    // nothing.
    stage.dicMachineHaveFish.insert_or_assign(102, nullptr);
    // Good 4 goes into the second bin; the first stays empty for the test that later puts a good
    // there.
    stage.dicCars[1001].haveFish.resize(2);
    stage.dicCars[1001].haveFish[1].push_back(Good(4));
    return record;
}

}  // namespace

TEST(DriverRecordChecks, FindsNegativeBalancesAndGoodsInTwoPlaces) {
    EXPECT_TRUE(drive::RecordBreaches(SoundRecord()).empty());

    Varnok::UserData broke = SoundRecord();
    broke.coin = engine::BigInt(-5);
    broke.catCoin = -1;
    EXPECT_EQ(drive::RecordBreaches(broke),
              (std::vector<std::string>{"the coin balance is -5", "the cat coin balance is -1"}));

    Varnok::UserData twice = SoundRecord();
    // A new object with the id of the good in machine 101: the clash is told by id, not by
    // pointer. Index 0 reads as "#1" in the message, which counts from one.
    twice.dicStageData[1].dicCars[1001].haveFish[0].push_back(Good(3));
    EXPECT_EQ(drive::RecordBreaches(twice),
              std::vector<std::string>{"stage 1: good 3 is both in machine 101 and in vehicle 1001 #1"});

    Varnok::UserData freed = SoundRecord();
    freed.dicStageData[1].usedIDs.erase(2);
    EXPECT_EQ(drive::RecordBreaches(freed),
              std::vector<std::string>{"stage 1: good 2 in storage 7 has an id that is not in use"});
}

namespace {

// A game that shows nothing, with a record the test sets.
class EmptyHand : public drive::test::StillHand {
public:
    // Hides the base's pointer of the same name. Record() hands out this member's address, so a
    // change made between runs is seen by the next monkey.
    Varnok::UserData record;
    const Varnok::UserData* Record() const override { return &record; }
};

}  // namespace

TEST(DriverMonkey, StopsAtTheFirstBreachWithItsSeedAndStep) {
    EmptyHand hand;
    hand.record = SoundRecord();
    drive::Monkey sound(hand, 3);
    // Nothing shows, so the main screen is never in front: the way back fails after the steps allowed.
    std::string failure = sound.Run(drive::Monkey::kStepsAway + 5);
    EXPECT_NE(failure.find("monkey seed 3, step 30 ("), std::string::npos) << failure;
    EXPECT_NE(failure.find("no way back to the main screen"), std::string::npos) << failure;

    // The balance is caught at step 1, well before the missing way back could end the run.
    hand.record.diamond = -2;
    drive::Monkey broke(hand, 4);
    failure = broke.Run(10);
    EXPECT_NE(failure.find("monkey seed 4, step 1 ("), std::string::npos) << failure;
    EXPECT_NE(failure.find("the diamond balance is -2"), std::string::npos) << failure;
    EXPECT_STREQ(drive::Monkey::CrashNote(), "");
}
