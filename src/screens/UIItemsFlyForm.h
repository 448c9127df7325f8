#pragma once
// The reward fly-in: icons burst from a point and fly into the counter they belong to, then the
// counter catches up with the real balance and the overlay closes itself.

#include <any>
#include <memory>
#include <vector>

#include "engine/core/BigInt.h"
#include "engine/core/Math.h"
#include "screenkit/ScreenForm.h"

namespace engine {
namespace ui {
class Image;
}  // namespace ui
class Sequence;
class Tween;
}  // namespace engine

namespace Varnok {

/// One flying icon: a copy of the icon template with its image, kept between flights.
struct UIFlyItem {
    engine::Node* object = nullptr;
    engine::ui::Image* image = nullptr;

    /// The last record of `pool`, or a fresh copy of `iconTemplate` beside it at scale 1; an empty
    /// record when the pool is empty and there is no template to copy.
    static UIFlyItem Create(engine::Node* iconTemplate, std::vector<UIFlyItem>& pool);
    /// Hides the icon until its next flight.
    void Clear();
};

/// The fly-in (form 141). It changes no player state: the caller has added the reward and
/// announced it as pending; the landing announces it as shown. Points are overlay-canvas pixels.
class UIItemsFlyForm : public ScreenForm {
public:
    /// The landing sound of a reward id.
    static EnumSound LandingSound(int id);
    /// Icons shown for an amount: the amount up to `most`, none for nothing.
    static int IconCount(const engine::BigInt& amount, int most);

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    /// The anchor a reward flies to, as a point of the fly-in's canvas.
    engine::Vec2 GetEndPos(const ItemResourceData& reward) const;
    /// Where ad tickets land: the on-screen object tagged "Ad Ticket" when one is shown, else `fallback`.
    engine::Vec2 GetAdTicketEndPos(engine::Vec2 fallback) const;
    /// A point scattered around `start` by whole offsets in [-rangeX, rangeX) and [-rangeY, rangeY).
    static engine::Vec2 GetMisPos(engine::Vec2 start, int rangeX, int rangeY);

private:
    void FlyType1();
    void FlyType2();
    void FlyType3();
    /// Fires the landing events still owed by a showing cut short, without sound or pop-ups.
    void FireOwedLandings();
    engine::Node* TakeIcon(const std::string& atlas, const std::string& icon);
    void ReleaseIcons();
    engine::Vec2 AnchorPoint(const char* name) const;
    engine::Vec2 FromCanvas(engine::Vec3 point) const;
    void PlaceAt(engine::Node& node, engine::Vec2 point);
    engine::Tween& MoveTo(engine::Node& node, engine::Vec2 point, float seconds);

    std::shared_ptr<UIItemsFlyParam> param_;
    engine::Sequence* sequence_ = nullptr;
    bool owed_ = false;
    std::vector<UIFlyItem> icons_, spare_;
    engine::Node* text_ = nullptr;
};

}  // namespace Varnok
