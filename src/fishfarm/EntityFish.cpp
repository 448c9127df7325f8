/*
 * Grows, draws and settles one pond cell, working straight on the cell record that the entity's
 * data points to. OnShow resets the cell, draws it and starts a small state machine; after that
 * OnLevelUpdate runs the machine and, about every half second, GrowHandle, which moves slots on by
 * clock time. Growth, a finished catch and a finished feeding change the record first and then
 * call ChangeStatus, which picks animations from the two slot states and dresses them in the art
 * of each kind. Catch and feed also credit coins and fire events for missions, guides and dropped
 * coins.
 */
#include "fishfarm/EntityFish.h"

#include <algorithm>

#include "config/FishFarmData.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/Log.h"
#include "engine/world/Node.h"
#include "fishfarm/EntityCatFisher.h"
#include "fishfarm/FishFarmContext.h"
#include "framework/RandomUtility.h"
#include "framework/events/FishFarmEvents.h"
#include "framework/events/GoodsEvents.h"
#include "framework/events/GuideEvents.h"
#include "framework/events/MissionEvents.h"
#include "framework/events/SceneEvents.h"
#include "player/FishFarmRecords.h"
#include "player/StageData.h"
#include "player/UserData.h"

namespace Varnok {

namespace {

bool EntityFishRegistered = RegisterEntityLogic<EntityFish>();

constexpr int kFry = int(FishState::FishFry), kAdult = int(FishState::AdultFish);
constexpr int kCatched = int(FishState::Catched);
constexpr int kGrowSkill = 15;

/// The power of the stage-wide growth skill, read in place: the tick runs for every cell each half
/// second and must not copy the big number.
float GrowSkillPower(const DataPlayer& player) {
    // The first card whose skill has target -1 decides; powers of several such cards are not added
    // up. The result is a percentage cut of the growth time, so 0 leaves it whole.
    for (const auto& [cardId, card] : player.userData().dicManagerCards)
        if (const SkillInfo* skill = card.skill.Get(kGrowSkill); skill && skill->skilltarget == -1)
            return skill->skillPower.f;
    return 0;
}
constexpr int kCatchGuideGroup = 201;

/// The cell's state machine mirrors only whether a catching cat has it.
class FishMoveState;
class FishCatchState;

class FishMoveState : public engine::FsmState<EntityFish> {
public:
    float time = 0, speed = 0, turnSpeed = 0;

protected:
    void OnEnter(engine::Fsm<EntityFish>&) override {
        time = 0;
        speed = 0.2f;
        turnSpeed = 20;
    }
    void OnUpdate(engine::Fsm<EntityFish>& fsm, float, float) override;
};

// Left as soon as isCatch is cleared, which the catching cat does through the OnCatchEnd overload
// without an argument, not the one that settles a slot.
class FishCatchState : public engine::FsmState<EntityFish> {
protected:
    void OnUpdate(engine::Fsm<EntityFish>& fsm, float, float) override {
        if (!fsm.GetOwner().isCatch) ChangeState<FishMoveState>(fsm);
    }
};

// Defined after FishCatchState so that type is complete where ChangeState names it. OnLevelUpdate
// already skips the machine while the cell is paused.
void FishMoveState::OnUpdate(engine::Fsm<EntityFish>& fsm, float, float) {
    if (fsm.GetOwner().isCatch && !fsm.GetOwner().IsPause) ChangeState<FishCatchState>(fsm);
}

/// Coins of a cat level row's FishIncome, or 0 when the level has no row.
engine::BigInt CatIncome(int level) {
    const auto* rows = FishFarm::Table<DataFishcatUpgrade>();
    const FishcatUpgradeData* row = rows ? rows->GetFishcatUpgradeData(level) : nullptr;
    // A FishIncome text that does not parse counts as 0 coins, just like a missing row.
    auto income = row ? engine::BigInt::Parse(row->FishIncome()) : std::nullopt;
    return income ? *income : engine::BigInt();
}

/// Doubles a fish-farm income while the ad campaign's double-revenue buff runs.
engine::BigInt WithCampaign(DataPlayer& player, engine::BigInt coins) {
    if (!player.IsInAdCampaignDoubleBuff(player.userData().modeType)) return coins;
    engine::Log::Debug("给策划看： 捕鱼产出受双倍广告影响的加成 ： 2倍");
    return coins * 2;
}

}  // namespace

const char* EntityFish::PairAnimation(int state0, int state1) {
    // Sorting the pair makes the slots interchangeable, so the table needs entries just on and
    // above its diagonal: states 3 and 1 become a = 1, b = 3 and give "fish_04", as 1 and 3 do.
    // The states are used directly as indexes, so kAdult must not exceed 3, the last row and
    // column.
    int a = std::min(state0, state1), b = std::max(state0, state1);
    // A state beyond adult in either slot makes the whole pair empty, and ChangeStatus then hides
    // the fish node.
    if (a < 0 || b > kAdult) return "";
    static const char* const names[4][4] = {
        {"", "fish_01", "fish_05", "fish_08"},
        {"", "fish_02", "fish_03", "fish_04"},
        {"", "", "fish_06", "fish_07"},
        {"", "", "", "fish_09"},
    };
    return names[a][b];
}

namespace {

constexpr std::string_view kSizes[] = {"_small", "_medium", "_adult"};

/// The size token of a picture stem and where it starts, or npos.
std::pair<std::size_t, std::string_view> SizeIn(std::string_view stem) {
    // rfind takes the last occurrence, so a size word earlier in a stem does not win. The size
    // returned is a view of the constant above and outlives the stem.
    for (std::string_view size : kSizes)
        if (std::size_t at = stem.rfind(size); at != std::string_view::npos) return {at, size};
    return {std::string_view::npos, {}};
}

}  // namespace

std::string EntityFish::KindSprite(std::string_view cellAttachment, std::string_view kindSprite) {
    const std::size_t cellSlash = cellAttachment.find('/'), kindSlash = kindSprite.find('/');
    if (cellSlash == std::string_view::npos || kindSlash == std::string_view::npos) return std::string(cellAttachment);
    const auto [cellAt, cellSize] = SizeIn(cellAttachment.substr(0, cellSlash));
    const std::string_view kindStem = kindSprite.substr(0, kindSlash);
    const auto [kindAt, kindSize] = SizeIn(kindStem);
    if (cellAt == std::string_view::npos || kindAt == std::string_view::npos) return std::string(cellAttachment);
    // For kind stem "fish_goldfish_small_gold" the size "_small" starts at 13 and is 6 long:
    // characters 0 to 12 give "fish_goldfish", the cell's "_medium" follows, the rest from 19 adds
    // "_gold", and the cell's own "/tail" closes the name.
    std::string out(kindStem.substr(0, kindAt));
    out += cellSize;
    out += kindStem.substr(kindAt + kindSize.size());  // a recoloured kind's suffix, such as "_gold"
    out += cellAttachment.substr(cellSlash);
    return out;
}

// Takes each kind's art from the jump skeleton: the kind's animation there has a timeline on the
// "body" slot, and the first picture of that timeline names the kind's sprite. The skin is built
// anew at each ChangeStatus, so it follows a change of kind in a slot.
void EntityFish::DressForKinds() {
    FishEntityLocalData* cell = Cell();
    if (!cell || !fishSkeleton || !fishJumpSkeleton) return;
    // The cell's animations draw slot a as a mackerel and slot b as a clownfish at each size; a
    // skin of the cell's own shows each slot's fish in its kind's art instead.
    const auto* kinds = FishFarm::Table<DataFish>();
    const engine::SkeletonData& swim = fishJumpSkeleton->GetSkeleton().Data();
    const int swimBody = swim.FindSlot("body");
    engine::Skeleton& skeleton = fishSkeleton->GetSkeleton();
    engine::Skin skin("kinds");
    const struct {
        const char* family;
        const char* body;
        const char* tail;
    } slots[2] = {{"fish_mackerel", "body_a", "tail_a"}, {"fish_clown", "body_b", "tail_b"}};
    for (std::size_t k = 0; k < 2; ++k) {
        const FishData* kind = kinds && cell->id[k] > 0 ? kinds->GetFishData(cell->id[k]) : nullptr;
        const engine::Animation* animation = kind ? swim.FindAnimation(kind->Animation()) : nullptr;
        std::string kindSprite;
        if (animation)
            for (const engine::SlotTimeline& timeline : animation->slots)
                if (timeline.slot == swimBody && !timeline.attachment.empty())
                    kindSprite = timeline.attachment.front().value;
        // An empty slot, an unknown kind or an animation without a body picture adds no entries to
        // the skin for this slot.
        if (kindSprite.empty()) continue;
        for (const char* slotName : {slots[k].body, slots[k].tail}) {
            const int slot = skeleton.Data().FindSlot(slotName);
            if (slot < 0) continue;
            // This compares pointers, not text. It works because slotName was copied from the same
            // two pointers in the table.
            const char* part = slotName == slots[k].body ? "/body" : "/tail";
            for (std::string_view size : kSizes) {
                std::string name = std::string(slots[k].family) + std::string(size) + part;
                engine::Attachment picture;
                // The key stays the cell's own attachment name, such as
                // "fish_mackerel_small/body", while the picture behind it is the kind's.
                // KindSprite must read the name before the next line moves it away.
                picture.sprite = KindSprite(name, kindSprite);
                skin.SetAttachment(slot, std::move(name), std::move(picture));
            }
        }
    }
    skeleton.SetSkin(std::move(skin));
}

// Either pointer stays null when its node or renderer is absent, so later uses test them. They are
// plain pointers and the nodes keep ownership.
void EntityFish::OnInit(const std::any& userData) {
    EntityLogicEx::OnInit(userData);
    (void)EntityFishRegistered;
    engine::Node* fish = GetNode().Find("fish");
    engine::Node* shadow = fish ? fish->Find("shadow") : nullptr;
    engine::Node* jump = fish ? fish->Find("jump") : nullptr;
    fishSkeleton = shadow ? shadow->Get<engine::SkeletonRenderer>() : nullptr;
    fishJumpSkeleton = jump ? jump->Get<engine::SkeletonRenderer>() : nullptr;
}

void EntityFish::OnShow(const std::any& userData) {
    EntityLogicEx::OnShow(userData);
    auto* record = DataAs<EneityDataFish>();
    if (!record || !record->FishEntityLocalData) {
        engine::Log::Error("EneityDataFish is nil");
        // Leaving here keeps hide set, whether from construction or from the last OnHide, so
        // OnLevelUpdate does nothing for a cell without a record.
        return;
    }
    hide = false;
    // Zero makes the first level update run GrowHandle at once, which catches up on growth that
    // fell due while the cell was not shown.
    growHandleTime = 0;
    isCatch = isBeFeed = IsPause = false;
    feeCat.clear();
    ChangeStatus();
    if (fishSkeleton) {
        fishSkeleton->GetNode().SetRotation(float(RandomUtility::RandomInt(0, 360)));
        // The base loop sits on track 0; ChangeStatus puts the animation of the slot pair on track
        // 1, so the two do not replace each other.
        fishSkeleton->State().SetAnimation(0, "fishzong", true);
        fishSkeleton->SetTimeScale(float(FishFarm::Speed()));
    }
    AddFsmState();
    StartFsm();
}

void EntityFish::OnHide(bool isShutdown, const std::any& userData) {
    hide = true;
    fsm_.reset();
    feeCat.clear();
    EntityLogicEx::OnHide(isShutdown, userData);
}

// dynamic_cast of a null pointer gives null, so missing entity data and data of another type both
// end as a null cell, which callers must test.
FishEntityLocalData* EntityFish::Cell() const {
    auto* record = dynamic_cast<EneityDataFish*>(m_EntityData);
    return record ? record->FishEntityLocalData : nullptr;
}

int EntityFish::FishpondId() const {
    auto* record = dynamic_cast<EneityDataFish*>(m_EntityData);
    return record ? record->FishpondId : 0;
}

GridCell EntityFish::GridPosition() const {
    auto* record = dynamic_cast<EneityDataFish*>(m_EntityData);
    return record ? GridCell{record->GridPosition[0], record->GridPosition[1]} : GridCell{};
}

bool EntityFish::IsHasAdultFish() const {
    const FishEntityLocalData* cell = Cell();
    return cell && (cell->state[0] == kAdult || cell->state[1] == kAdult);
}

engine::Vec3 EntityFish::GetFishPosition() const {
    return GetNode().WorldPosition();
}

void EntityFish::OnLevelUpdate(float elapseSeconds, float) {
    if (IsPause || hide) return;
    if (fsm_) fsm_->Update(elapseSeconds, elapseSeconds);
    growHandleTime -= elapseSeconds;
    if (growHandleTime > 0) return;
    // The timer is reset, not increased by 0.5, so one long frame causes a single step. No growth
    // is lost by that, since GrowHandle measures from the birth time; the same holds for time
    // spent paused.
    growHandleTime = 0.5f;
    GrowHandle();
}

// Brings both slots up to date with the clock. Each slot is handled by itself, and one redraw at
// the end covers both.
void EntityFish::GrowHandle() {
    FishEntityLocalData* cell = Cell();
    DataPlayer* player = FishFarm::Player();
    if (!cell || !player) return;
    std::int64_t now = FishFarm::NowSeconds();
    float p = GrowSkillPower(*player);
    float s = float(FishFarm::Speed());
    const auto* kinds = FishFarm::Table<DataFish>();
    int storage = DataFishpond::GetStorageId(FishpondId());
    bool grew = false;
    for (int slot = 0; slot < 2; ++slot) {
        auto i = std::size_t(slot);
        if (cell->id[i] <= 0) continue;
        int state = cell->state[i];
        if (state == kAdult) continue;
        // This fish was caught while the storage was full and waits here for room, tested anew at
        // each step. Its coins were already paid in OnCatchEnd, so just the storing is left.
        if (state == kCatched) {
            if (FishFarm::HasRoom(*player, storage)) {
                // Storing comes before RemoveFish because PutToWarehouse reads the kind from the
                // slot.
                PutToWarehouse(slot);
                cell->RemoveFish(slot);
                FishFarm::Fire(this, CheckFeedFishEventArgs::Create());
            }
            continue;
        }
        const FishData* kind = kinds ? kinds->GetFishData(cell->id[i]) : nullptr;
        float growTime = kind ? float(kind->GrowTime()) : 0.0f;
        // Subtracting as integers before the cast keeps the seconds exact: a Unix time of about
        // 1.7 billion held in a float moves in steps of 128.
        float elapsed = float(now - cell->birth[i]);
        // With GrowTime 60000, a skill power of 20 and speed 2, the limit is 0.8 * 60000 / 1000 /
        // 2 = 24, so the fish is adult from 25 whole seconds, and the branch below makes a fry
        // middle-sized from 13. Adult is tested first, so a fry left long enough skips the middle
        // stage. An unknown kind has a limit of 0 and is adult after one second.
        if ((1 - p / 100) * growTime / 1000 / s < elapsed) {
            cell->FishAdult(slot);
            grew = true;
        } else if (state == kFry && (1 - p / 100) * growTime / 2000 / s < elapsed) {
            cell->FishMiddle(slot);
            grew = true;
        }
    }
    if (grew) ChangeStatus();
}

// Redraws the cell from its record; call it after changing a slot's state. While an adult is
// shown, each call fires the adult event again, not just the one at which the fish grew up.
void EntityFish::ChangeStatus() {
    FishEntityLocalData* cell = Cell();
    if (!cell) return;
    DataPlayer* player = FishFarm::Player();
    const Fishpond* pond = player ? player->GetFishpondData(FishpondId()) : nullptr;
    std::string animation = PairAnimation(cell->state[0], cell->state[1]);
    DressForKinds();
    if (fishSkeleton) {
        fishSkeleton->GetNode().SetActive(!animation.empty());
        if (!animation.empty()) fishSkeleton->State().SetAnimation(1, animation, true);
    }
    bool adult = cell->state[0] == kAdult || cell->state[1] == kAdult;
    if (animation.empty()) adult = false;
    if (fishJumpSkeleton) fishJumpSkeleton->GetNode().SetActive(adult && pond && pond->isOpend);
    if (adult) FishFarm::Fire(this, FishAdultEventArgs::Create());
    if (!fishJumpSkeleton) return;
    fishJumpSkeleton->State().ClearTracks();
    const auto* kinds = FishFarm::Table<DataFish>();
    // Both slots use track 0, so with two adults the animation set last, that of slot 1, takes the
    // place of slot 0's.
    for (std::size_t slot = 0; slot < 2; ++slot) {
        if (cell->state[slot] != kAdult) continue;
        if (const FishData* kind = kinds ? kinds->GetFishData(cell->id[slot]) : nullptr)
            fishJumpSkeleton->State().SetAnimation(0, kind->Animation(), true);
    }
}

// Settles one slot but leaves isCatch set, so the cell stays claimed until the other overload is
// called. Coins, mission progress and star pass points are given even when the fish has to wait in
// the cell.
void EntityFish::OnCatchEnd(int index) {
    FishEntityLocalData* cell = Cell();
    DataPlayer* player = FishFarm::Player();
    if (!cell || !player || (index != 0 && index != 1)) return;
    // Kept before RemoveFish empties the slot; the revenue row and the mission event below still
    // need it.
    int kind = cell->id[std::size_t(index)];
    if (FishFarm::HasRoom(*player, DataFishpond::GetStorageId(FishpondId()))) {
        PutToWarehouse(index);
        cell->RemoveFish(index);
        FishFarm::Fire(this, CheckFeedFishEventArgs::Create());
    } else {
        cell->FishCatched(index);
    }
    const StageData* stage = player->StageData();
    const auto* kinds = FishFarm::Table<DataFish>();
    const FishData* row = kinds ? kinds->GetFishData(kind) : nullptr;
    // The multiple is a percentage and is applied before the division: an income of 50 at 150
    // gives 7500 / 100 = 75, where 50 / 100 first would lose the fraction. An unknown kind pays 0,
    // and a missing stage counts as cat level 1.
    engine::BigInt coins = CatIncome(stage ? stage->fishingCatLevel : 1) * (row ? row->FishRevenueMultiple() : 0) / 100;
    coins = WithCampaign(*player, coins);
    player->AddCoin(coins, true);
    player->AddStarPassMissionExp(EnumStarPassMissionType::CatchFish, 1);
    FishFarm::Fire(this, MissionHarvestEventArgs::Create(kind, 1));
    Pay(coins);
    ChangeStatus();
}

// Neither checks for room nor clears the slot; callers do the first before and the second after.
void EntityFish::PutToWarehouse(int index) {
    FishEntityLocalData* cell = Cell();
    DataPlayer* player = FishFarm::Player();
    StageData* stage = player ? player->StageData() : nullptr;
    if (!cell || !stage) return;
    auto good = std::make_unique<FishCommodityData>();
    good->id = UniqueIDManager::GetNextID(stage->usedIDs);
    good->state = FishCommodityState::Freeze;
    good->fishId = cell->id[std::size_t(index)];
    player->AddCommodity(1, DataFishpond::GetStorageId(FishpondId()), std::move(good));
    if (player->GuideGroupIsFinish(kCatchGuideGroup)) return;
    int& caught = player->userData().catchFishNum;
    caught += 1;
    // Fires for the 20th fish and again for each later one until the guide group is finished,
    // after which the return above also stops the count.
    if (caught >= 20) FishFarm::Fire(this, TriggerGuideEventArgs::Create(kCatchGuideGroup));
}

void EntityFish::OnFeed(EntityCatFisher& cat) {
    isBeFeed = true;
    feeCat.emplace_back(&cat);
}

// Also drops entries whose cat is gone, and removes a cat listed more than once completely.
// Walking backwards keeps the loop valid across erase: after erasing entry 1 of 0 to 2, the
// iterator stands on the old entry 2, and the next step back reaches entry 0.
void EntityFish::RemoveFeeder(const EntityCatFisher& cat) {
    for (auto it = feeCat.end(); it != feeCat.begin();) {
        --it;
        if (it->Get() == &cat || !*it) it = feeCat.erase(it);
    }
    isBeFeed = !feeCat.empty();
}

void EntityFish::FeedEnd(EntityCatFisher& cat) {
    // Done before the checks, so the cat is released from the cell even when the record or player
    // is missing.
    RemoveFeeder(cat);
    FishEntityLocalData* cell = Cell();
    DataPlayer* player = FishFarm::Player();
    if (!cell || !player) return;
    const Fishpond* pond = player->GetFishpondData(FishpondId());
    // The pond decides the kind of fish sown; without a pond record kind 1 is used.
    int kind = pond ? pond->fish : 1;
    cell->AddFish(kind, FishFarm::NowSeconds());
    const StageData* stage = player->StageData();
    engine::BigInt coins = WithCampaign(*player, CatIncome(stage ? stage->feedCatLevel : 1));
    player->AddCoin(coins, true);
    player->AddStarPassMissionExp(EnumStarPassMissionType::FarmedFish, 1);
    FishFarm::Fire(this, MissionSowEventArgs::Create(kind, 1));
    Pay(coins);
    ChangeStatus();
}

// Announces the dropped coins at the cell's position. The balance itself is credited by the
// callers through AddCoin.
void EntityFish::Pay(const engine::BigInt& coins) {
    FishFarm::Fire(this, DroppedCoinsEventArgs::Create(EneityDataDroppedCoins::Create(coins, GetFishPosition())));
}

void EntityFish::Pause() {
    IsPause = true;
    if (fishSkeleton) fishSkeleton->SetTimeScale(0);
    if (fishJumpSkeleton) fishJumpSkeleton->SetTimeScale(0);
}

// The swimming fish take up the farm's current speed, which may have changed during the pause,
// while the jumping fish goes back to normal speed.
void EntityFish::Resume() {
    IsPause = false;
    if (fishSkeleton) fishSkeleton->SetTimeScale(float(FishFarm::Speed()));
    if (fishJumpSkeleton) fishJumpSkeleton->SetTimeScale(1);
}

// Growth needs no update here, since GrowHandle reads the speed afresh at each step.
void EntityFish::SpeedUp() {
    if (fishSkeleton) fishSkeleton->SetTimeScale(float(FishFarm::Speed()));
}

}  // namespace Varnok

namespace Varnok {

void EntityFish::AddFsmState() {
    fsm_ = std::make_unique<engine::Fsm<EntityFish>>(GetNode().Name(), *this,
                                                     engine::MakeStates<EntityFish, FishMoveState, FishCatchState>());
}

// Needs AddFsmState first, as fsm_ is used without a test; OnHide destroys the machine, so each
// show builds a new one.
void EntityFish::StartFsm() {
    fsm_->Start<FishMoveState>();
}

}  // namespace Varnok
