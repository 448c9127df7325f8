/*
 * Runs the life of one pooled item: it notes the node's pose, attaches the logic component named
 * in the show record, passes each hook on to it and puts the pose back on recycling. Item calls
 * the logic's hooks through Guard, which logs a standard exception instead of letting it reach the
 * caller. ItemLogic adds availability, visibility and the return to the layer and parent it
 * started with; ItemLogicEx adds records that last from their first use to the next hide. Init has
 * to come before show, as it sets the logic that the later hooks use.
 */
#include <exception>
#include <typeinfo>

#include "engine/core/Log.h"
#include "framework/items/ItemComponent.h"

namespace Varnok {

// Only exceptions derived from std::exception stop here; others pass through to the caller.
void Item::Guard(Hook hook, const std::function<void()>& call) const {
    try {
        call();
    } catch (const std::exception& e) {
        const char* what = e.what();
        switch (hook) {
            case Hook::OnInit:
                engine::Log::Error("Item '[{0}]{1}' OnInit with exception '{2}'.", id_, assetName_, what);
                break;
            case Hook::OnShow:
                engine::Log::Error("Item '[{0}]{1}' OnShow with exception '{2}'.", id_, assetName_, what);
                break;
            case Hook::OnHide:
                engine::Log::Error("Item '[{0}]{1}' OnHide with exception '{2}'.", id_, assetName_, what);
                break;
            case Hook::OnUpdate:
                engine::Log::Error("Item '[{0}]{1}' OnUpdate with exception '{2}'.", id_, assetName_, what);
                break;
            case Hook::OnRecycle:
                engine::Log::Error("Item '[{0}]{1}' OnRecycle with exception '{2}'.", id_, assetName_, what);
                break;
        }
    }
}

void Item::OnInit(int itemId, const std::string& itemAssetName, IItemGroup& itemGroup, bool isNewInstance,
                  const std::any& userData) {
    id_ = itemId;
    assetName_ = itemAssetName;
    // A new instance takes its group here; a reused one must come back to the same group, else the
    // noted pose and the logic are left as they were.
    if (isNewInstance) {
        group_ = &itemGroup;
    } else if (group_ != &itemGroup) {
        engine::Log::Error("Item group is inconsistent for non-new-instance item.");
        return;
    }
    engine::Node& node = GetNode();
    initRoot_ = node.Parent();
    initPosition_ = node.Position();
    initRotation_ = node.WorldRotation();
    initScale_ = node.Scale();

    const ShowItemInfo* info =
        std::any_cast<ShowItemInfo*>(&userData) ? std::any_cast<ShowItemInfo*>(userData) : nullptr;
    std::string logicType = info ? info->ItemLogicType : std::string();
    if (ItemLogic* logic = logic_.Get()) {
        // The exact class has to match, not a base of it. A matching logic is only enabled again,
        // as OnRecycle disabled it; its OnInit does not run a second time.
        if (!logicType.empty() && engine::TypeName(typeid(*logic)) == logicType) {
            logic->SetEnabled(true);
            return;
        }
        node.Remove(*logic);
        logic_ = nullptr;
    }
    if (logicType.empty()) return;
    ItemLogic* logic = ItemClasses::AddTo(logicType, node);
    if (!logic) {
        engine::Log::Error("Item '{0}' can not add item logic.", assetName_);
        return;
    }
    // Set before the init, so a logic that throws there stays attached and still gets the later
    // hooks.
    logic_ = logic;
    std::any argument = info ? info->UserData : std::any();
    Guard(Hook::OnInit, [&] { logic->OnInit(argument); });
}

void Item::OnShow(const std::any& userData) {
    ItemLogic* logic = logic_.Get();
    if (!logic) return;
    const ShowItemInfo* const* info = std::any_cast<ShowItemInfo*>(&userData);
    // The logic sees the caller's data, not the record that carried it.
    std::any argument = info && *info ? (*info)->UserData : std::any();
    Guard(Hook::OnShow, [&] { logic->OnShow(argument); });
}

void Item::OnHide(bool isShutdown, const std::any& userData) {
    if (ItemLogic* logic = logic_.Get()) Guard(Hook::OnHide, [&] { logic->OnHide(isShutdown, userData); });
}

void Item::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    if (ItemLogic* logic = logic_.Get()) {
        Guard(Hook::OnUpdate, [&] { logic->OnUpdate(elapseSeconds, realElapseSeconds); });
    }
}

void Item::OnRecycle() {
    engine::Node& node = GetNode();
    // The parent comes first, because the rotation below is worked out against it.
    if (engine::Node* root = initRoot_.Get()) node.SetParent(*root, false);
    node.SetPosition(initPosition_);
    float parentRotation = node.Parent() ? node.Parent()->WorldRotation() : 0.0f;
    // The noted rotation is a world one: 90 noted, with the parent now at 30, gives 60 here, which
    // adds up to 90 again.
    node.SetRotation(initRotation_ - parentRotation);
    node.SetScale(initScale_);
    if (ItemLogic* logic = logic_.Get()) {
        Guard(Hook::OnRecycle, [&] { logic->OnRecycle(); });
        logic->SetEnabled(false);
    }
    id_ = 0;
}

// OnHide and Records() depend on what is noted here, so an override has to call this one.
void ItemLogic::OnInit(const std::any& userData) {
    (void)userData;
    engine::Node& node = GetNode();
    if (!cachedTransform_) cachedTransform_ = &node;
    item_ = node.Get<Varnok::Item>();
    originalLayer_ = node.Layer();
    originalTransform_ = node.Parent();
}

void ItemLogic::OnShow(const std::any& userData) {
    (void)userData;
    // SetVisible refuses an item that is not available, so the flag is set first here and cleared
    // last in OnHide.
    available_ = true;
    SetVisible(true);
}

namespace {
void SetLayerDeep(engine::Node& node, int layer) {
    node.SetLayer(layer);
    for (const auto& child : node.Children()) SetLayerDeep(*child, layer);
}
}  // namespace

void ItemLogic::OnHide(bool isShutdown, const std::any& userData) {
    (void)isShutdown;
    (void)userData;
    engine::Node& node = GetNode();
    SetLayerDeep(node, originalLayer_);
    SetVisible(false);
    available_ = false;
    if (engine::Node* parent = originalTransform_.Get(); parent && node.Parent() != parent) {
        node.SetParent(*parent, true);
    }
}

void ItemLogic::SetVisible(bool visible) {
    if (!available_) {
        engine::Log::Warning("Item '{0}' is not available.", GetNode().Name());
        return;
    }
    if (visible_ == visible) return;
    visible_ = visible;
    InternalSetVisible(visible);
}

OwnerRecords& ItemLogicEx::Records() {
    if (!records_) {
        Varnok::Item* item = GetItem();
        ItemComponent* service = item ? item->Service() : nullptr;
        // The owner's name is the node's at this moment; without an item or a service the records
        // get default services.
        records_.emplace(GetNode().Name(), service ? service->CellServices() : OwnerServices{});
    }
    return *records_;
}

void ItemLogicEx::OnHide(bool isShutdown, const std::any& userData) {
    // The base hide runs while the records still stand; the next Records() call builds new ones.
    ItemLogic::OnHide(isShutdown, userData);
    // Subscriptions end first, then the cell's entities, then its own list items.
    if (records_) records_.reset();
}

}  // namespace Varnok
