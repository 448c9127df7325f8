#pragma once
// What the offer screens share: reward descriptors for display, the presentation of rewards
// just granted (temporary counters, the fly-in, reveals, the boxes' release), the reward lists
// of the layouts and the language-dependent badges.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/world/Node.h"
#include "shop/OfferRules.h"

namespace engine {
class SkeletonRenderer;
}

namespace Varnok {

class DataPlayer;
class DataShop;
class ItemResourceData;
class ScreenForm;

class OfferScreenParts {
public:
    using Reward = std::shared_ptr<ItemResourceData>;

    /// The running game's player and shop modules, or null.
    static DataPlayer* Player();
    static DataShop* Shop();

    /// The display descriptor of a reward part (icon, name, amount).
    static Reward Describe(const RewardPart& part);
    static std::vector<Reward> Describe(const std::vector<RewardPart>& parts);
    /// The clock's reading in milliseconds, for the tickers' start.
    static std::int64_t NowMs();
    /// Whole seconds from now to a deadline in local ticks (negative once it has passed).
    static std::int64_t SecondsUntil(std::int64_t endTicks);
    /// The centre of a widget on the overlay canvas, where fly-ins start.
    static engine::Vec3 CanvasPoint(const engine::Node* node);

    /// Shows each currency just granted as temporary on its counter, diamonds first reported to
    /// analytics as gained at `position`.
    static void ShowPending(const std::vector<Reward>& currencies, const std::string& position);
    /// Flies the currencies from `from` into their counters; nothing for an empty list.
    static void FlyCurrencies(const std::vector<Reward>& currencies, engine::Vec3 from);
    /// Releases one queued box-opening form per box after `seconds`, even when the screen that
    /// asked has closed meanwhile.
    static void ReleaseBoxesAfter(int boxes, float seconds);
    /// Runs `call` after `seconds` of real time, independent of any screen.
    static void After(float seconds, std::function<void()> call);

    /// Fills the horizontal reward list named `list` under `root` with `rewards`; each cell shows
    /// its tick when `ticked`.
    static void FillRewardList(engine::Node* list, const std::vector<Reward>& rewards, bool ticked = false);
    /// Shows the English or the Chinese one of a pair of nodes by the current language; other
    /// languages leave both as they are.
    static void ShowLanguagePair(engine::Node* english, engine::Node* chinese);

    /// A skeleton on the node, drawn as an interface graphic; null without the skeleton's data.
    static engine::SkeletonRenderer* AttachSkeleton(engine::Node& node, std::string_view skeleton);
};

}  // namespace Varnok
