/*
 * Turns configuration keys into typed values and picks the key that belongs to a mode, kind, stage
 * or step. The selectors return a key, not a value, so the caller decides when to read it and from
 * which configuration. Most go through three small table helpers that check the number before
 * indexing and return nothing when no key fits; the workshop selectors throw instead. Reads
 * without a configuration argument go to the running game's service.
 */
#include "config/ConfigKeys.h"

#include <fmt/format.h>

#include <array>
#include <stdexcept>

#include "engine/core/Log.h"
#include "framework/GameEntry.h"

namespace Varnok {
namespace {

// Throws rather than returning a default, so a key read before the service exists fails at once
// instead of yielding a plausible number.
const engine::ConfigComponent& GameConfig() {
    const engine::ConfigComponent* config = GameEntry::Config();
    if (!config) throw std::runtime_error("The configuration service is not running.");
    return *config;
}

// The key of `index` among three, or nothing with the error `message` logged.
template <class K>
std::optional<K> OneOf(const std::array<const K*, 3>& keys, int index, const char* message) {
    // The check must come before the cast: -1 as a size_t would become a huge index.
    if (index < 0 || index > 2) {
        engine::Log::Error("{}", message);
        return std::nullopt;
    }
    return *keys[static_cast<std::size_t>(index)];
}

// Kinds count from 1 and the table from 0, so kind 4 reads slot 3. Nothing comes back in two
// cases: a kind outside 1 to 5 is logged as an error, while a null slot is a valid kind without
// such a key and stays silent.
template <class K>
std::optional<K> BoosterKey(const std::array<const K*, 5>& keys, int kind) {
    if (kind < 1 || kind > 5) {
        engine::Log::Error("新类型{}没有配置或者没有写逻辑", kind);
        return std::nullopt;
    }
    const K* key = keys[static_cast<std::size_t>(kind - 1)];
    if (!key) return std::nullopt;
    return *key;
}

// Stages count from 1, so stage 3 reads slot 2. Unlike the booster tables, these may hold no null,
// since the slot is dereferenced unchecked.
template <class K>
std::optional<K> StarterKey(const std::array<const K*, 3>& keys, int stage) {
    if (stage < 1 || stage > 3) {
        engine::Log::Error("没有这个阶段");
        return std::nullopt;
    }
    return *keys[static_cast<std::size_t>(stage - 1)];
}

}  // namespace

int IntKey::Get(const engine::ConfigComponent& config) const {
    // The test asks whether a default exists, not whether it is nonzero, so order_cooltime with
    // its default of 0 still takes the first branch.
    return fallback ? config.GetInt(name, *fallback) : config.GetInt(name);
}
int IntKey::Get() const {
    return Get(GameConfig());
}
float FloatKey::Get(const engine::ConfigComponent& config) const {
    return fallback ? config.GetFloat(name, *fallback) : config.GetFloat(name);
}
float FloatKey::Get() const {
    return Get(GameConfig());
}
std::string TextKey::Get(const engine::ConfigComponent& config) const {
    return config.GetString(name);
}
std::string TextKey::Get() const {
    return Get(GameConfig());
}

namespace ConfigKeys {

// Built on each call, since the id is part of the name: id 7 gives "vehicle_7_wake_time". Such
// keys are not in AllFixedKeys.
IntKey VehicleWakeTime(int vehicleId) {
    return IntKey{fmt::format("vehicle_{0}_wake_time", vehicleId), -1};
}

std::optional<TextKey> OfflineDoubleRewardPlacement(int mode) {
    // The slots must keep the order of PlayMode: main, event, village. Mode 1 therefore picks the
    // event placement.
    return OneOf<TextKey>({&kOfflineDoubleRewardMainPlacement, &kOfflineDoubleRewardEventPlacement,
                           &kOfflineDoubleRewardVillagePlacement},
                          mode, "xxx");
}

std::optional<TextKey> AdCampPlacement(int mode) {
    return OneOf<TextKey>({&kAdcampMainPlacement, &kAdcampEventPlacement, &kAdcampVillagePlacement}, mode, "xxx");
}

std::optional<TextKey> AdCampReward(int mode) {
    return OneOf<TextKey>({&kAdcampRewardMain, &kAdcampRewardEvent, &kAdcampRewardVillage}, mode, "xx");
}

std::optional<TextKey> BoosterPlacement(int kind) {
    return BoosterKey<TextKey>(
        {&kVipAdsPlacement, &kTreeAddPlacement, &kMaterialAdsPlacement, &kSpeedX2Placement, &kSpeedSalePlacement},
        kind);
}

std::optional<IntKey> BoosterCoolTime(int kind) {
    return BoosterKey<IntKey>(
        {&kVipAdsCoolTime, &kTreeAddAdsCoolTime, &kMaterialAdsCoolTime, &kSpeedX2AdsCoolTime, &kSpeedSaleAdsCoolTime},
        kind);
}

std::optional<IntKey> BoosterOfferTime(int kind) {
    // The null slots keep the later kinds in position; without the one for kind 3, kind 4 would
    // read the wrong slot.
    return BoosterKey<IntKey>({&kTreeAddBtnTime, &kTreeAddBtnTime, nullptr, &kSpeedX2BtnTime, nullptr}, kind);
}

std::optional<IntKey> BoosterBuffTime(int kind) {
    return BoosterKey<IntKey>({nullptr, nullptr, nullptr, &kSpeedX2OnTime, &kSpeedSaleAdsOnTime}, kind);
}

std::optional<IntKey> OrderCoolTime(int orderType) {
    // An unknown type returns nothing without logging, unlike the selectors for modes and
    // boosters.
    if (orderType < 0 || orderType > 2) return std::nullopt;
    const IntKey* keys[] = {&kOrderCooltime, &kOrderSubscribeCooltime, &kOrderWorkspaceCooltime};
    return *keys[orderType];
}

// Returns a reference to a constant that lives as long as the program, so callers may keep it.
// With no empty result to return, a step other than 1 or 2 throws.
const IntKey& WorkshopConstructionTime(int step) {
    if (step == 1) return kWorkshopConstructionTime01;
    if (step == 2) return kWorkshopConstructionTime02;
    throw std::invalid_argument(fmt::format("Workshop construction has no step {}.", step));
}

const IntKey& WorkshopConstructionWood(int step) {
    if (step == 1) return kWorkshopConstructionWood01;
    if (step == 2) return kWorkshopConstructionWood02;
    throw std::invalid_argument(fmt::format("Workshop construction has no step {}.", step));
}

std::optional<IntKey> StarterPackCondition(int stage) {
    return StarterKey<IntKey>(
        {&kPackageStarterStageCondition1, &kPackageStarterStageCondition2, &kPackageStarterStageCondition3}, stage);
}

std::optional<TextKey> StarterPackConditionDesc(int stage) {
    return StarterKey<TextKey>(
        {&kPackageStarterConditionDesc1, &kPackageStarterConditionDesc2, &kPackageStarterConditionDesc3}, stage);
}

std::optional<TextKey> StarterPackReward(int stage) {
    return StarterKey<TextKey>({&kPackageStarterReward1, &kPackageStarterReward2, &kPackageStarterReward3}, stage);
}

const std::vector<AnyKey>& AllFixedKeys() {
// The variadic part swallows the name and any default, so one macro serves number entries with
// three arguments and text entries with two. Each entry becomes an address and a comma, and the
// last comma is allowed in a braced list.
#define VARNOK_KEY_ENTRY(constant, ...) &constant,
    // Filled once, on the first call. The pointers stay valid because they refer to the inline
    // constants, and a key added to the catalogue macro appears here by itself.
    static const std::vector<AnyKey> keys = {VARNOK_CONFIG_KEYS(VARNOK_KEY_ENTRY, VARNOK_KEY_ENTRY, VARNOK_KEY_ENTRY)};
#undef VARNOK_KEY_ENTRY
    return keys;
}

std::string NamedRewardText(const std::string& key) {
    // The empty default turns a missing key into an empty text; TextKey::Get passes no default.
    return GameConfig().GetString(key, std::string());
}

}  // namespace ConfigKeys
}  // namespace Varnok
