#pragma once
// What the pack, starter-pack, no-ads and piggy-bank screens decide, apart from their widgets:
// which page a pack shows, what a take presents, the starter pack's claim schedule and the main
// screen's pack icon states.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Varnok {

/// Counts real time in whole seconds for the screens' once-a-second work. It starts at the
/// fraction of the clock's current second, so the ticks fall on the clock's whole seconds.
class SecondTicker {
public:
    /// Starts at the fraction of `nowMs` within its second.
    void StartAt(std::int64_t nowMs);
    void Reset(float seconds = 0) { accumulated_ = seconds; }
    /// Adds a frame; true when a whole second has gathered (then it is taken away). At most one
    /// tick a frame: the surplus of a long frame carries over to the next frames.
    bool Add(float realSeconds);
    float Accumulated() const { return accumulated_; }

private:
    float accumulated_ = 0;
};

/// One reward part "type_id_count" read into numbers; none for another shape.
struct RewardPart {
    int type = 0;
    int id = 0;
    std::int64_t count = 0;
    std::string text;

    static std::optional<RewardPart> Parse(const std::string& part);
};

class PackRules {
public:
    static constexpr int kNormalPack = 1, kStarterPack = 2, kNoAdsPack = 3;
    static constexpr int kStarterPackageId = 9;
    static constexpr int kPriceDiamond = 1, kPriceDirect = 2;
    static constexpr int kPageCount = 10;
    /// The privilege that adds hours to the offline limit.
    static constexpr int kOfflineHoursPrivilege = 4;

    /// The page layout of a pack, 1 to 11; 0 for a pack without one in the table. Page 11 has no
    /// layout, so its packs show no page.
    static int PageOf(int packageId);

    /// The parts of a pack that its page lists: privileges and boxes that cannot be opened now
    /// are left out.
    static std::vector<RewardPart> ShownRewards(const std::vector<std::string>& parts,
                                                const std::function<bool(int boxId)>& canOpenBox);

    /// What a take presents: everything granted that shows (currencies, openable boxes, other
    /// rewards), the currencies that fly and how many boxes are released afterwards.
    struct TakePresentation {
        std::vector<RewardPart> shown;
        std::vector<RewardPart> currencies;
        int boxes = 0;
        /// Seconds between the fly-in and the release of the boxes.
        float BoxWait() const { return currencies.empty() ? 0.0f : 2.0f; }
    };
    static TakePresentation PresentTake(const std::vector<std::string>& parts,
                                        const std::function<bool(int boxId)>& canOpenBox);

    /// The down text of a page: every two-character "\n" becomes a line break.
    static std::string LineBreaks(std::string text);
    /// The offline limit in hours after a pack with the privilege: its hours plus the whole hours
    /// of the present extra minutes.
    static std::int64_t OfflineHoursAfter(std::int64_t privilegeCount, int extraMinutes);
};

/// The starter pack's three claim steps.
class StarterRules {
public:
    static constexpr int kSteps = 3;
    struct Step {
        int conditionValue = 0;
        std::string conditionDesc;
        std::string rewards;
    };
    /// Step 1 to 3 from the configuration; another step logs "没有这个阶段" and gives none.
    static std::optional<Step> Config(int step);
    static bool Reached(const Step& step, int stageId) { return stageId >= step.conditionValue; }
    static bool Claimed(int step, const std::vector<int>& claimedSteps);

    /// When each part of a claim is shown, in seconds after the claim: the currencies fly at once,
    /// each manager card is revealed after the wait so far, which then grows by 3.5 s, and the
    /// boxes are released after the final wait.
    struct Schedule {
        std::vector<float> cardTimes;
        float boxTime = 0;
    };
    static Schedule Plan(bool anyCurrency, int cards);
};

/// The main screen's pack icon: what it shows.
class GiftIconRules {
public:
    enum class Look { Hidden, Icon, IconWithCountdown };
    /// `endTicks` is the end of the pack's window (local ticks), read only for a pack with one.
    static Look Decide(bool showable, int timelimitMinutes, bool taken, std::int64_t endTicks, std::int64_t nowTicks);
};

/// The no-ads offer's shop items and their discount windows.
class NoAdsRules {
public:
    static constexpr int kPlainItem = 701, kStage2Item = 709, kStage6Item = 710;
    /// The deadline key of a discounted offer; none for the plain offer or an unknown id.
    static std::optional<std::string> DeadlineKey(int shopItemId);
};

/// The piggy bank's slider labels.
class PiggyBankRules {
public:
    /// The fill of the bar: stored over capacity (0 without a capacity).
    static float Fill(int stored, int capacity);
    /// The x of the minimum's label along a slider of `width`.
    static float MinimumLabelX(float width, int minimum, int capacity);
};

}  // namespace Varnok
