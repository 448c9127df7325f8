#pragma once
// A chef of the restaurant: it cooks a dish at its stove while the going workshop order cooks a
// step, carries it to the next table waiting for food, and walks back to cook the next one.

#include <any>
#include <vector>

#include "engine/core/Math.h"
#include "engine/world/Sprite.h"
#include "workshop/WorkshopCat.h"

namespace engine {
struct EventData;
class Node;
class SpriteRenderer;
}  // namespace engine

namespace Varnok {

class EntityDataWorkshopChuShi;
class LevelControl;
struct GuKeInToTableEventArgs;
struct WorkshopOrderBuildingEndEventArgs;
struct WorkshopOrderBuildingRefreshEventArgs;

/// Chef `i` of the open workshop (entity kind Cat_chushi). Cooking and its time bar count real
/// seconds and stop while the level is paused; walking follows the chef circles of the tables.
class EntityWorkShopChuShi : public WorkshopCat {
public:
    static constexpr int kKitchenOrder = 130;
    static constexpr int kDiningOrder = 140;
    /// The time bar in canvas pixels about its canvas node: the track, and the fill inside it.
    static constexpr float kTrackWidth = 100, kTrackHeight = 26, kFillInset = 5, kFillHeight = 16;

    engine::Node* time_worldCanvas = nullptr;
    engine::Node* time_bg = nullptr;
    engine::SpriteRenderer* time_img = nullptr;
    std::vector<float> cookingTimes;
    float cookingTime = 0, cookingNowTime = 0;
    bool isCooking = false, haveFood = false, isIdle = false;
    int targetIndex = 0;  // the table served, 1..7; 0 none
    std::vector<engine::Vec3> targetCircle;
    int posIndex = 0;

    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;

    int ChefIndex() const;
    /// The cooking pass: with the going order cooking a step, cooks its dish; else stands idle.
    void Cookie();
    /// The time bar's fill, 0..1.
    float TimeBarFill() const;

protected:
    void OnCatUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnArrive() override;

private:
    void ResetAtHome();
    void CookingEnded();
    void SetOffFor(int table);
    void GoToNextPoint();
    void GoTo(engine::Vec3 target);
    void PlayIdle();
    /// The dish of the step being cooked into `slot`; nothing unless the going order is cooking.
    void PutDish(const char* slot);
    void ClearDish();
    void ShowTimeBar(bool shown);
    void SetTimeBarFill(float fill);
    /// Sizes a sliced sprite and moves its node so that it draws `pixels`, given in canvas pixels
    /// about the time bar's canvas node, on which the node's parent stands at `parentPixels`.
    static void PlaceRect(engine::SpriteRenderer& sprite, engine::Node& node, engine::Rect pixels,
                          engine::Vec2 parentPixels);
    void ShowBurst();
    void OnGuKeInToTable(engine::EventSender sender, GuKeInToTableEventArgs& e);
    void OnBuildingEnd(engine::EventSender sender, WorkshopOrderBuildingEndEventArgs& e);
    void OnBuildingRefresh(engine::EventSender sender, WorkshopOrderBuildingRefreshEventArgs& e);
    void OnAnimationEvent(const engine::EventData& e);
    EntityDataWorkshopChuShi* Record() const;
    LevelControl* Level() const;

    float timeBarFill_ = 0;
};

}  // namespace Varnok
