/*
 * Computes what the offer screens show and when, from plain numbers and configured texts, without
 * touching a widget. Reward texts pass through RewardPart::Parse and the filter in ShownRewards,
 * and PresentTake then picks out the currencies and counts the boxes. The rule classes are static
 * and hold no changing state; SecondTicker keeps the time gathered so far.
 */
#include "shop/OfferRules.h"

#include <algorithm>
#include <map>

#include "config/ConfigKeys.h"
#include "config/TableData.h"
#include "framework/GameTypes.h"

namespace Varnok {

void SecondTicker::StartAt(std::int64_t nowMs) {
    // `%` keeps the sign of the dividend, so the second step lifts a negative time into range:
    // -250 gives 750, a start of 0.75 s.
    const std::int64_t within = ((nowMs % 1000) + 1000) % 1000;
    accumulated_ = float(within) / 1000.0f;
}

bool SecondTicker::Add(float realSeconds) {
    accumulated_ += realSeconds;
    // Exactly 1.0 is not yet a tick. A 2.5 s frame from zero returns true and leaves 1.5, so the
    // next frame ticks again.
    if (accumulated_ <= 1.0f) return false;
    accumulated_ -= 1.0f;
    return true;
}

// Fields after the third are ignored but stay in `text`. Checking `used` rejects a number with a
// tail such as "12x", while an empty or overflowing one makes the conversion throw and also ends
// as none.
std::optional<RewardPart> RewardPart::Parse(const std::string& part) {
    std::vector<std::string> fields = SplitKeepingEmpty(part, '_');
    if (fields.size() < 3) return std::nullopt;
    try {
        RewardPart reward;
        std::size_t used = 0;
        reward.type = std::stoi(fields[0], &used);
        if (used != fields[0].size()) return std::nullopt;
        reward.id = std::stoi(fields[1], &used);
        if (used != fields[1].size()) return std::nullopt;
        reward.count = std::stoll(fields[2], &used);
        if (used != fields[2].size()) return std::nullopt;
        reward.text = part;
        return reward;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

int PackRules::PageOf(int packageId) {
    static const std::map<int, int> pages = {{1, 1},  {8, 2},  {15, 3}, {16, 4}, {14, 5}, {17, 6}, {9, 7},
                                             {11, 8}, {10, 9}, {3, 10}, {5, 11}, {6, 11}, {7, 11}};
    auto it = pages.find(packageId);
    return it == pages.end() ? 0 : it->second;
}

// Unreadable parts are dropped silently and the order is kept. `canOpenBox` must be callable if a
// box is among the parts.
std::vector<RewardPart> PackRules::ShownRewards(const std::vector<std::string>& parts,
                                                const std::function<bool(int)>& canOpenBox) {
    std::vector<RewardPart> shown;
    for (const std::string& text : parts) {
        auto part = RewardPart::Parse(text);
        if (!part || part->type == int(EnumItemType::Privilege)) continue;
        if (part->type == int(EnumItemType::Box) && !canOpenBox(part->id)) continue;
        shown.push_back(*part);
    }
    return shown;
}

PackRules::TakePresentation PackRules::PresentTake(const std::vector<std::string>& parts,
                                                   const std::function<bool(int)>& canOpenBox) {
    TakePresentation take;
    for (const RewardPart& part : ShownRewards(parts, canOpenBox)) {
        if (part.type == int(EnumItemType::Currency)) take.currencies.push_back(part);
        if (part.type == int(EnumItemType::Box)) take.boxes += 1;
        take.shown.push_back(part);
    }
    return take;
}

std::string PackRules::LineBreaks(std::string text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::int64_t PackRules::OfflineHoursAfter(std::int64_t privilegeCount, int extraMinutes) {
    // Integer division drops the rest: 2 hours and 90 extra minutes give 3.
    return privilegeCount + extraMinutes / 60;
}

std::optional<StarterRules::Step> StarterRules::Config(int step) {
    auto condition = ConfigKeys::StarterPackCondition(step);
    if (!condition) return std::nullopt;
    Step config;
    config.conditionValue = condition->Get();
    // Both keys are dereferenced untested, so they must exist for any step that has a condition.
    config.conditionDesc = ConfigKeys::StarterPackConditionDesc(step)->Get();
    config.rewards = ConfigKeys::StarterPackReward(step)->Get();
    return config;
}

bool StarterRules::Claimed(int step, const std::vector<int>& claimedSteps) {
    return std::find(claimedSteps.begin(), claimedSteps.end(), step) != claimedSteps.end();
}

StarterRules::Schedule StarterRules::Plan(bool anyCurrency, int cards) {
    Schedule schedule;
    // With currencies and two cards, the cards come at 2.0 and 5.5 s and the boxes at 9.0 s.
    float wait = anyCurrency ? 2.0f : 0.0f;
    for (int i = 0; i < cards; ++i) {
        schedule.cardTimes.push_back(wait);
        wait += 3.5f;
    }
    schedule.boxTime = wait;
    return schedule;
}

GiftIconRules::Look GiftIconRules::Decide(bool showable, int timelimitMinutes, bool taken, std::int64_t endTicks,
                                          std::int64_t nowTicks) {
    if (!showable) return Look::Hidden;
    // A taken pack keeps its plain icon even after its window has ended, because this test comes
    // before the deadline.
    if (timelimitMinutes < 1 || taken) return Look::Icon;
    return endTicks >= nowTicks ? Look::IconWithCountdown : Look::Hidden;
}

std::optional<std::string> NoAdsRules::DeadlineKey(int shopItemId) {
    if (shopItemId == kStage2Item) return std::string("noad_gift_2_active_end");
    // The number in the key is not the stage: the stage 6 item uses 3.
    if (shopItemId == kStage6Item) return std::string("noad_gift_3_active_end");
    return std::nullopt;
}

float PiggyBankRules::Fill(int stored, int capacity) {
    // The result is not clamped: 50 of 40 gives 1.25.
    return capacity > 0 ? float(stored) / float(capacity) : 0.0f;
}

float PiggyBankRules::MinimumLabelX(float width, int minimum, int capacity) {
    return width * Fill(minimum, capacity);
}

}  // namespace Varnok
