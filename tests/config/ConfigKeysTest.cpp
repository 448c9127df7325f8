// The configuration keys against the shipped configuration file and an empty one.

#include "config/ConfigKeys.h"

#include <gtest/gtest.h>

#include "TestPaths.h"
#include "engine/core/Files.h"
#include "engine/services/DataTable.h"

using namespace Varnok;

TEST(ConfigKeys, TheShippedFileHoldsEveryKeyInItsType) {
    engine::ConfigComponent config;
    std::string error;
    ASSERT_TRUE(
        config.Parse(engine::Files::ReadText(varnok::test::SourceDir() / "assets/config/DefaultConfig.txt"), error))
        << error;
    const auto& keys = ConfigKeys::AllFixedKeys();
    // Adding or removing a fixed key means changing this count as well.
    EXPECT_EQ(keys.size(), 98u);
    for (const auto& any : keys) {
        // The entries are variants of pointers to the key types; the generic lambda is built once
        // for each type, which lets the checks differ by type.
        std::visit(
            [&](const auto* key) {
                SCOPED_TRACE(key->name);
                // Inside the lambda a failed ASSERT leaves only the lambda, so the other keys are
                // still checked.
                ASSERT_TRUE(config.Has(key->name));
                const std::string& text = config.GetString(key->name);
                using K = std::decay_t<decltype(*key)>;
                // The raw text is parsed apart from Get, so a value of the wrong type is reported
                // with its text. Other key types hold plain text and need no parsing.
                if constexpr (std::is_same_v<K, IntKey>) {
                    EXPECT_NO_THROW(engine::TextColumns::ParseInt(text)) << text;
                } else if constexpr (std::is_same_v<K, FloatKey>) {
                    EXPECT_NO_THROW(engine::TextColumns::ParseFloat(text)) << text;
                }
                EXPECT_NO_THROW(key->Get(config));
            },
            any);
    }
}

TEST(ConfigKeys, AnEmptyConfigurationGivesTheDefaultsOrTheMissingKeyError) {
    // Nothing is parsed into it, so each Get must either fall back or throw.
    engine::ConfigComponent empty;
    EXPECT_EQ(ConfigKeys::kOrderCooltime.Get(empty), 0);
    EXPECT_EQ(ConfigKeys::OrderCoolTime(2)->Get(empty), 0);
    EXPECT_EQ(ConfigKeys::kOrderCashMax.Get(empty), 1.0f);
    EXPECT_EQ(ConfigKeys::kOrderRegularMin.Get(empty), 0.0f);
    // This family builds its key from the id and returns it by value, so the name is checked as
    // well as the default.
    EXPECT_EQ(ConfigKeys::VehicleWakeTime(1006).name, "vehicle_1006_wake_time");
    EXPECT_EQ(ConfigKeys::VehicleWakeTime(1006).Get(empty), -1);
    EXPECT_EQ(ConfigKeys::kManagerPurchaseBizDia.Get(empty), 0);
    for (const auto& any : ConfigKeys::AllFixedKeys()) {
        std::visit(
            [&](const auto* key) {
                using K = std::decay_t<decltype(*key)>;
                bool hasDefault = false;
                // The constexpr test keeps fallback from being compiled for TextKey, so text keys
                // are always expected to throw. Keys with a default are skipped by this loop; some
                // of them are checked above.
                if constexpr (!std::is_same_v<K, TextKey>) hasDefault = key->fallback.has_value();
                if (!hasDefault) {
                    EXPECT_THROW(key->Get(empty), std::exception) << key->name;
                }
            },
            any);
    }
}

TEST(ConfigKeys, FamiliesPickTheirKey) {
    EXPECT_EQ(ConfigKeys::OfflineDoubleRewardPlacement(1)->name, "offline_double_reward_event_placement");
    EXPECT_EQ(ConfigKeys::AdCampReward(2)->name, "adcamp_reward_village");
    // An index without a key gives an empty result that tests false, so callers must check before
    // they dereference.
    EXPECT_FALSE(ConfigKeys::AdCampPlacement(3));
    EXPECT_EQ(ConfigKeys::BoosterPlacement(4)->name, "speed_x2_placement");
    EXPECT_EQ(ConfigKeys::BoosterOfferTime(2)->name, "tree_add_btn_time");
    EXPECT_FALSE(ConfigKeys::BoosterOfferTime(3));
    EXPECT_FALSE(ConfigKeys::BoosterBuffTime(1));
    EXPECT_EQ(ConfigKeys::BoosterBuffTime(5)->name, "speed_sale_ads_on_time");
    EXPECT_FALSE(ConfigKeys::BoosterCoolTime(6));
    EXPECT_EQ(ConfigKeys::OrderCoolTime(1)->name, "order_subscribe_cooltime");
    // The number is padded to two digits here, 2 giving "02", while the starter pack reward below
    // uses a plain 3.
    EXPECT_EQ(ConfigKeys::WorkshopConstructionWood(2).name, "workshop_construction_wood_02");
    // This family throws for an unknown index instead of giving an empty result.
    EXPECT_THROW(ConfigKeys::WorkshopConstructionTime(3), std::invalid_argument);
    EXPECT_EQ(ConfigKeys::StarterPackReward(3)->name, "package_starter_reward_3");
    EXPECT_FALSE(ConfigKeys::StarterPackCondition(0));
}
