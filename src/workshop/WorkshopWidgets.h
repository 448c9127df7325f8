#pragma once
// The small pieces the workshop's screens share: a widget that finds its children by name below
// one node, the icon-and-count cells of materials and rewards, the rewarded-ad button's look and
// the time texts.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/BigInt.h"
#include "engine/core/Ref.h"
#include "engine/world/Node.h"
#include "framework/GameTypes.h"
#include "screenkit/ScreenWidget.h"

namespace engine::ui {
class Button;
}

namespace Varnok {

class DataPlayer;
class DataWorkshop;
class ItemResourceData;

/// A widget of the workshop's screens, which also reach the workshop's module.
class WorkshopWidget : public ScreenWidget {
public:
    using ScreenWidget::ScreenWidget;

    /// The workshop module of the running game, or null.
    static const DataWorkshop* Workshop();
};

/// The sprite "Atlas/name" pair of a workshop material: 0 wood, 1 nail, 2 paint.
struct MaterialSprite {
    std::string atlas, name;
};
MaterialSprite WorkshopMaterialSprite(int index);

/// A material of an order: its icon, "have/need" and a mark that is on once there is enough.
class UIWorkshopMaterialCell : public WorkshopWidget {
public:
    using WorkshopWidget::WorkshopWidget;
    void SetData(int id) const;
    void SetInfo(int value, int need) const;
    void Hide() const { SetVisible(false); }
};

/// A material of the stock or of the next cooking step: its icon and "value/limit".
class UIWorkshopMaterialCell1 : public WorkshopWidget {
public:
    using WorkshopWidget::WorkshopWidget;
    void SetData() const { SetVisible(true); }
    void SetSprite(const MaterialSprite& sprite) const;
    void SetInfo(int value, int limit) const;
    void Hide() const { SetVisible(false); }
};

/// A reward of an order: its icon, count and the VIP mark.
class UIWorkshopRewardCell : public WorkshopWidget {
public:
    using WorkshopWidget::WorkshopWidget;
    void SetData(const MaterialSprite& sprite, const std::string& text) const;
    void SetVipSignVisible(bool visible) const { Show("vipSign", visible); }
    void Hide() const { SetVisible(false); }
};

/// An icon and a count, on the blueprint cards.
class UIWorkshopCommonCell : public WorkshopWidget {
public:
    using WorkshopWidget::WorkshopWidget;
    void SetData(const MaterialSprite& sprite, const std::string& text) const;
};

/// The descriptor of a reward (quality 0, level 1) with its icon and name.
ItemResourceData WorkshopRewardDescriptor(EnumItemType type, int id, const engine::BigInt& count);

/// The rewarded-ad look of a button: with the no-ads privilege no icon, with tickets the ticket
/// icon, its pill and the count, otherwise the ad icon.
struct AdLookNames {
    std::string_view adIcon, ticketIcon, ticketBg, ticketCount;
};
void RefreshAdLook(engine::Node* root, const AdLookNames& names);

/// Whole minutes and the seconds part of a time.
struct MinutesSeconds {
    std::int64_t minutes = 0, seconds = 0;
};
MinutesSeconds SplitMinutes(std::int64_t totalSeconds);
/// "6m40s", or "6m" without seconds.
std::string MinuteText(std::int64_t totalSeconds);
/// Whole seconds from now to a deadline in local ticks; negative once it passed.
std::int64_t SecondsUntil(std::int64_t deadlineTicks);

}  // namespace Varnok

namespace Varnok {

/// A page of the workshop screen behind one of its tabs.
class IWorkshopPage {
public:
    virtual ~IWorkshopPage() = default;
    /// Shows or hides the page, and refreshes it when shown.
    virtual void Select(bool isSelect) = 0;
};

}  // namespace Varnok

namespace engine {
class SkeletonRenderer;
}
namespace engine::ui {
class Toggle;
}

namespace Varnok {

/// The toggles below `root`, in layout order, wherever rows put them.
std::vector<engine::ui::Toggle*> CollectToggles(engine::Node& root);

/// Plays a skeleton's looping animation on a node of a screen; null when either is missing.
engine::SkeletonRenderer* AttachSkeleton(engine::Node* node, std::string_view skeleton, const char* animation);
/// The form's fade on a skeleton: its colour becomes (alpha, alpha, alpha, alpha).
void FadeSkeleton(engine::SkeletonRenderer* skeleton, float alpha);

}  // namespace Varnok
