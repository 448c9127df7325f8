// Manager cards, fish kinds and the skill powers that the formulas and features share.

#include <cmath>

#include "config/FishFarmData.h"
#include "config/ManagerData.h"
#include "engine/core/Log.h"
#include "framework/RandomUtility.h"
#include "framework/events/CurrencyEvents.h"
#include "player/DataPlayer.h"
#include "player/PlayerServices.h"

namespace Varnok {

namespace {

// Changes card and fish progress in userData_ and turns it into powers that other features
// multiply or add. Cards and fish kinds are picked at random from the config tables, while skill
// powers come from the player's cards and, for fish, from the upgrade row of the current level.
// GetRealWorkshopMatCount joins both sources into one material bonus. Lookups that find nothing
// fall back to a neutral or default result where one exists, so most callers need no check of
// their own.
constexpr int kWorkshopMaterialSkill = 19;
constexpr int kNailId = 4;
constexpr int kPaintId = 5;
constexpr int kNailFish = 20;
constexpr int kPaintFish = 19;

const FishUpgradeData* FishLevelRow(int fishId, int level) {
    const auto* table = PlayerServices::Module<DataFishUpgrade>();
    return table ? table->GetFishUpgradeData(fishId, level) : nullptr;
}

int TruncateToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return 2147483647;
    if (value <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(value);
}

}  // namespace

void DataPlayer::AddManagerCard(int value, int Id) {
    // The card must already have an entry, because at() does not create one.
    auto& card = userData_->dicManagerCards.at(Id);
    card.haveCard = PlayerServices::SumInt32(card.haveCard, value);
    PlayerServices::Fire(this, OnManagerCardTipsEventArgs::Create(value, Id));
}

std::optional<int> DataPlayer::GetRandomManagerCardId(int typeId) const {
    std::vector<int> obtained;
    if (const auto* cards = Table<DRManagerCard>("ManagerCard")) {
        for (const auto& row : cards->Rows()) {
            if (row->CatalogType != typeId) continue;
            const auto* card = userData_->dicManagerCards.Get(row->Id);
            // Cards that are not yet unlocked are left out, so a random reward adds copies of
            // cards the player has. With none of the type unlocked, the result is nullopt.
            if (card && card->unlock == ManagerCardUnLock::get) obtained.push_back(row->Id);
        }
    }
    if (obtained.empty()) {
        engine::Log::Error("没有可以获得的经理卡");
        return std::nullopt;
    }
    return obtained[std::size_t(RandomUtility::RandomInt(0, int(obtained.size())))];
}

// Id is a card type here, matched against CatalogType; the card's own id is the one drawn.
void DataPlayer::AddRandomManagerCard(int value, int Id) {
    auto picked = GetRandomManagerCardId(Id);
    if (!picked) {
        engine::Log::Error("【随机经理卡奖励】id：{0},没有可以解锁的随机经理卡，会丢奖励", Id);
        return;
    }
    AddManagerCard(value, *picked);
}

// Returns the first card whose skill of this type has exactly this target, without summing over
// cards. No match gives 0, which adds nothing to a sum.
BIorF DataPlayer::GetManagerSkillPower(int skllType, int id) const {
    for (const auto& [cardId, card] : userData_->dicManagerCards) {
        const SkillInfo* skill = card.skill.Get(skllType);
        if (skill && skill->skilltarget == id) return skill->skillPower;
    }
    return BIorF(0);
}

void DataPlayer::AddFish(int fishId, int num) {
    if (Fish* fish = userData_->dicFish.Get(fishId)) {
        fish->exp = PlayerServices::SumInt32(fish->exp, num);
        return;
    }
    // A first catch starts at level 1 with num as its experience. Later ones just add experience,
    // and levels change through FishUpgrade alone.
    userData_->dicFish.insert_or_assign(fishId, Fish::Create(fishId, 1, num));
    if (auto* track = PlayerServices::Track()) track->FishUnlockEvent(fishId, userData_->stageId);
}

void DataPlayer::FishUpgrade(int fishId) {
    Fish* fish = userData_->dicFish.Get(fishId);
    if (!fish) return;
    const FishUpgradeData* row = FishLevelRow(fishId, fish->level);
    // Both costs are tested before either is paid, so a refused upgrade leaves coins, experience
    // and level untouched.
    if (!row || userData_->catCoin < row->JellyCost() || fish->exp < row->CardCost()) return;
    AddCatCoin(-row->JellyCost());
    fish->exp -= row->CardCost();
    // Raised after both costs are taken, which come from the row of the level being left.
    fish->level += 1;
    if (auto* track = PlayerServices::Track()) track->FishUpgradeEvent(fishId, fish->level, userData_->stageId);
    PlayerServices::Fire(this, FishUpgradeEventArgs::Create(fishId));
}

Fish* DataPlayer::GetFishData(int fishId) {
    return userData_->dicFish.Get(fishId);
}

// For an owned fish the table value is in thousandths: 1500 gives 1.5. A fish not owned gets 1 or
// 0 by its skill type, and a missing row gives 0.
float DataPlayer::GetFishSkillPower(int FishId) const {
    if (const Fish* fish = userData_->dicFish.Get(FishId)) {
        const FishUpgradeData* row = FishLevelRow(FishId, fish->level);
        return row ? float(row->RevenueMultiple()) / 1000.0f : 0.0f;
    }
    const auto* fishTable = PlayerServices::Module<DataFish>();
    const FishData* row = fishTable ? fishTable->GetFishData(FishId) : nullptr;
    if (!row) return 0.0f;
    return (row->SkillType() == 0 || row->SkillType() == 2) ? 1.0f : 0.0f;
}

int DataPlayer::GetRandomFishId(int grade) const {
    std::vector<int> ofGrade;
    if (const auto* fishTable = PlayerServices::Module<DataFish>())
        if (const auto* kinds = fishTable->GetFishDatas(grade))
            for (const FishData* kind : *kinds) ofGrade.push_back(kind->Id());
    if (ofGrade.empty()) {
        engine::Log::Error("【鱼】随机鱼获取不到，grade={0}", grade);
        // Fish 1 stands in when the grade has no kinds, so the caller gets an id in every case.
        return 1;
    }
    return ofGrade[std::size_t(RandomUtility::RandomInt(0, int(ofGrade.size())))];
}

int DataPlayer::GetRealWorkshopMatCount(int id, int count) const {
    if (id != kNailId && id != kPaintId) return count;
    float skill = GetManagerSkillPower(kWorkshopMaterialSkill, -1).f;
    float fish = GetFishSkillPower(id == kPaintId ? kPaintFish : kNailFish);
    // Each bonus is truncated on its own. With count 10, skill 25 and fish power 0.75, the sum is
    // 10 + 2 + 7 = 19, while truncating 2.5 + 7.5 together would give 20.
    return count + TruncateToInt(double(skill * 0.01f * float(count))) + TruncateToInt(double(fish * float(count)));
}

}  // namespace Varnok
