/*
 * Keeps a storage's goods as stacks on a grid of cells and moves their entities to match. Three
 * records must agree: indexPos holds each stack's goods, posH its height in units, and dicentities
 * the shown entity by good id. AddCommodity fills them once an entity is shown, and
 * RemoveCommodity undoes that and lowers the goods above. Presses on the colliders are handled
 * apart from this and only serve to recognise a tap.
 */
#include "scene/EntityBigArea.h"

#include "engine/world/BoxCollider.h"
#include "engine/world/Node.h"
#include "engine/world/SpriteRenderer.h"
#include "framework/forms/EnumUIForm.h"
#include "scene/GoodsLayout.h"
#include "scene/LevelControl.h"
#include "scene/SceneTapTargets.h"

namespace Varnok {
namespace {

bool EntityBigAreaRegistered = RegisterEntityLogic<EntityBigArea>();

using GoodsLayout::nextOneh;
using GoodsLayout::nextTwoh;
using GoodsLayout::nextx;
using GoodsLayout::nexty;
using GoodsLayout::nextz;

}  // namespace

void EntityBigArea::OnInit(const std::any& userData) {
    GoodsStore::OnInit(userData);
    (void)EntityBigAreaRegistered;
    engine::Node* floor = GetNode().Find("caozuofanwei");
    chucun_3x4 = floor ? floor->Get<engine::SpriteRenderer>() : nullptr;
    entitySorting = 120;
    std::vector<engine::BoxCollider*> colliders;
    GetNode().GetInChildren(colliders, true);
    for (engine::BoxCollider* collider : colliders) {
        collider->onPress = Guard([this] { OnPress(); });
        collider->onRelease = Guard([this] { OnRelease(); });
    }
}

int EntityBigArea::StorageId() const {
    return entityDataBigArea ? entityDataBigArea->storageId : 0;
}

// Falls back to one column without a storage row, so cell indices can still be worked out.
int EntityBigArea::Columns() const {
    return storageData ? storageData->Row().X : 1;
}

void EntityBigArea::OnShow(const std::any& userData) {
    GoodsStore::OnShow(userData);
    entityDataBigArea = dynamic_cast<EntityDataBigArea*>(m_EntityData);
    if (!entityDataBigArea) {
        engine::Log::Error("entityDataBigArea is nil");
        return;
    }
    isFlip = false;
    entitySorting = entityDataBigArea->sorting;
    FindStorage();
    Maxy = storageData ? storageData->Row().Y : 1;
    // The quay faces the sea.
    isFlip = StorageId() == 6;
    if (chucun_3x4) chucun_3x4->flipX = isFlip;

    AddStoredGoods();
    int cells = storageData ? storageData->Row().X * storageData->Row().Y : 0;
    // One entry per cell, row after row. A ShowGood callback that runs while posH is still empty
    // places nothing, so goods can only be laid out after this point.
    indexPos.assign(std::size_t(std::max(cells, 0)), {});
    posH.assign(std::size_t(std::max(cells, 0)), 0);
    SubscribeGoods();
}

void EntityBigArea::OnHide(bool isShutdown, const std::any& userData) {
    GoodsStore::OnHide(isShutdown, userData);
    // Emptying posH also makes a good that is shown late, after the area was hidden, drop out of
    // AddCommodity's callback.
    posH.clear();
    indexPos.clear();
    entityDataBigArea = nullptr;
    isMouseDown = false;
}

float EntityBigArea::SwitchH(FishCommodityState state) {
    return GoodsLayout::Height(state);
}

// The new good must not be in the column yet, or it would count twice. Its centre lies half its
// own height above the stack, and depth grows by nextz for a good of nextTwoh and by a
// proportional share for a lower one.
engine::Vec3 EntityBigArea::CalculatePos(std::array<int, 2> pos, float nexth,
                                         const std::vector<FishCommodityData>& column) {
    float depth = nextz * (nexth / nextTwoh);
    int units = 0;
    float stack = 0;
    for (const FishCommodityData& good : column) {
        float hh = SwitchH(good.state);
        stack += hh;
        depth += nextz * hh / nextTwoh;
        // The comparison is exact, so a one-unit good must have precisely nextOneh as its height.
        units += hh == nextOneh ? 1 : 2;
    }
    int i = Columns() * pos[1] + pos[0];
    // Counted from the column rather than added to the old value: a one-unit and a two-unit good
    // with a new one-unit good on top give 1 + 2 + 1 = 4.
    if (i < int(posH.size())) posH[i] = units + (nexth == nextOneh ? 1 : 2);
    float px = float(pos[0]), py = float(pos[1]);
    if (!isFlip)
        return {nextx * (px - 1) + nextVx * (py - 2),
                nexth * 0.5f + stack + nextVy * (float(Maxy) - py) + nexty * (px - 5), depth};
    return {nextx * (px - 1) + nextHx * (py - 2), nexth * 0.5f + stack + nexty * (float(Maxy) - px) + nextHy * (py - 2),
            depth};
}

void EntityBigArea::AddCommodity(const FishCommodityData& good) {
    float nexth = SwitchH(good.state);
    std::string iconName = GoodsLayout::IconName(good.fishId, good.state);
    FishCommodityData copy = good;
    // The stack is chosen when the entity appears, not when it is asked for, so goods requested
    // together see each other's heights. The callback holds its own copy because the caller's good
    // may be gone by then.
    ShowGood([this, copy, iconName, nexth](engine::EntityLogic& shown) {
        if (posH.empty()) return;
        if (!dicentities.contains(copy.id))
            dicentities.insert_or_assign(copy.id, engine::Ref<engine::EntityLogic>(&shown));
        std::size_t index = 0;
        // The strict comparison keeps the first of equally low stacks: heights 2, 1, 1 give index
        // 1.
        for (std::size_t i = 1; i < posH.size(); ++i)
            if (posH[i] < posH[index]) index = i;
        int columns = std::max(Columns(), 1);
        // The reverse of the index in CalculatePos: with 3 columns, index 7 is column 1, row 2.
        std::array<int, 2> pos{int(index) % columns, int(index) / columns};
        engine::Node& frame = chucun_3x4 ? chucun_3x4->GetNode() : GetNode();
        GoodsLayout::PlaceIn(shown.GetNode(), frame, CalculatePos(pos, nexth, indexPos[index]));
        GoodsLayout::Dress(shown.GetNode(), iconName, entitySorting + 1);
        indexPos[index].push_back(copy);
    });
}

void EntityBigArea::RemoveCommodity(const FishCommodityData& good) {
    auto shown = dicentities.find(good.id);
    if (shown == dicentities.end()) return;
    for (std::size_t c = 0; c < indexPos.size(); ++c) {
        auto& column = indexPos[c];
        for (std::size_t k = 0; k < column.size(); ++k) {
            if (column[k].id != good.id) continue;
            float h = SwitchH(column[k].state);
            column.erase(column.begin() + std::ptrdiff_t(k));
            posH[c] -= h == nextOneh ? 1 : 2;
            // The goods above it come down by its height.
            for (std::size_t above = k; above < column.size(); ++above) {
                auto it = dicentities.find(column[above].id);
                if (it == dicentities.end() || !it->second) continue;
                engine::Node& node = it->second->GetNode();
                engine::Vec3 at = node.WorldPosition();
                node.SetWorldPosition({at.x, at.y - h, at.z - nextz * h / nextTwoh});
            }
            if (shown->second) HideEntity(shown->second.Get());
            dicentities.erase(good.id);
            return;
        }
    }
}

bool EntityBigArea::IsPointerOverUIObject() {
    return SceneTapTarget::PressOverUi();
}

void EntityBigArea::OnPress() {
    isMouseDown = true;
    mouseDownTime = SceneTapTarget::Now();
    cameraPosition = SceneTapTarget::CameraAt();
    if (IsPointerOverUIObject()) isMouseDown = false;
}

// A press counts as a tap only if it is short and the camera stood still, so dragging the stage
// from here opens nothing: 0.15 s passes, 0.25 s does not.
void EntityBigArea::OnRelease() {
    engine::Vec2 camera = SceneTapTarget::CameraAt();
    bool still = std::abs(camera.x - cameraPosition.x) <= 0.00001f && std::abs(camera.y - cameraPosition.y) <= 0.00001f;
    if (isMouseDown && SceneTapTarget::Now() - mouseDownTime < kTapSeconds && still && StorageId() == kOrderStorage)
        SceneTapTarget::OpenForm(int(EnumUIForm::UIProductOrderForm));
    isMouseDown = false;
}

}  // namespace Varnok
