#pragma once
// The props of the open restaurant on the workshop's island: the dining tables and the floor of the
// dish being cooked, the gate, the kitchen counters and the stoves. They are plain components on the
// building's nodes; the building switches their looks and the chefs' events drive the rest.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/services/Events.h"
#include "engine/services/ReferencePool.h"
#include "engine/world/Component.h"
#include "workshop/WorkshopSounds.h"

namespace engine {
class Node;
class SkeletonRenderer;
class SpriteRenderer;
}  // namespace engine

namespace Varnok {

class DataPlayer;
struct CookieEventArgs;
struct PutFoodEventArgs;
struct WorkshopOrderBuildingEndEventArgs;

/// One dining table: the dish a chef put on it (set down with a ding) and the time its customers eat.
/// When the time is up the table is cleared and its customers leave.
class WorkShopTable : public engine::Component {
public:
    static constexpr const char* kDishNode = "caipin";

    int tableIndex = 0;              // 1..7, by the anchor the table stands on
    std::vector<float> eatingTimes;  // seconds per completed step
    float eatingTime = 0;
    float eatingNowTime = 0;
    bool iseating = false;
    engine::SpriteRenderer* caipin = nullptr;  // the dish on the table

    // The event handlers, public for the tests.
    void OnPutFood(engine::EventSender, PutFoodEventArgs& e);
    void OnStepEnd(engine::EventSender, WorkshopOrderBuildingEndEventArgs& e);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update(float dt) override;

private:
    void ShowDish(bool shown);
    engine::Pooled<engine::EventSubscriptions> subscriptions_;
};

/// The dining set of the island: one table per anchor and the floor, both in the look of the
/// blueprint being cooked. The table and floor templates are the inactive children of "templates"
/// ("table_<id>", "floor_<id>"); the anchors are "pos_1".."pos_7" and the current floor is "floor".
class WorkshopDiningTemp : public engine::Component {
public:
    std::vector<engine::Ref<engine::Node>> posList;
    std::vector<engine::Ref<engine::Node>> diningTableBase;  // index blueprint id - 1
    std::vector<engine::Ref<engine::Node>> tables;
    std::vector<engine::Ref<engine::Node>> floors;  // index blueprint id - 1
    engine::Ref<engine::Node> floor;
    int currentIndex = -1;

    /// Builds the tables and the floor of a blueprint; nothing when it is already the current one.
    void SetData(int id);
    /// Finds the anchors, templates and the first floor under the node; run once before use.
    void Collect();

protected:
    void Awake() override { Collect(); }

private:
    bool collected_ = false;
};

/// The gate of the island: one decoration per blueprint, of which the blueprint's own shows.
class WorkshopGate : public engine::Component {
public:
    std::vector<engine::Ref<engine::Node>> gateObjs;  // blueprint order

    void SetGateVisisble(int id);
    void Collect();

protected:
    void Awake() override { Collect(); }
};

/// The kitchen counters, tinted in the colour of the blueprint being cooked.
class CookingTables : public engine::Component {
public:
    std::vector<engine::Ref<engine::SpriteRenderer>> srs;

    void SetColor(engine::Color color);
    void Collect();

protected:
    void Awake() override { Collect(); }
};

/// A stove: it fries, sizzling, while its chef cooks and rests otherwise. The stove named "chaocai"
/// belongs to chef 1, any other to chef 0.
class WorkShopKitchen : public engine::Component {
public:
    int index = 0;
    engine::SkeletonRenderer* skeleton = nullptr;

    void OnCookie(engine::EventSender, CookieEventArgs& e);

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Pooled<engine::EventSubscriptions> subscriptions_;
    Workshop::LoopSound sizzle_{EnumSound::effect_cooking};
};

}  // namespace Varnok
