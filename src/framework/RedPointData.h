#pragma once
// Red-point badges: a tree of conditions that says where something can be taken or done, and
// the badge component that shows a node's state.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/services/Events.h"
#include "engine/world/Component.h"
#include "engine/world/Node.h"

namespace Varnok {

class UIRedPoint;

/// One node of a badge tree: lit when its own condition holds or when any child is lit. A node
/// with events re-evaluates when one is delivered and then recomputes every ancestor.
class RedPointData : public engine::Trackable {
public:
    using CheckFunc = std::function<bool()>;

    /// A node with `checkFunc` (may be empty), its state computed once, subscribed to `eventIds`.
    /// The subscriptions stay for the rest of the run; once the node is gone they do nothing.
    static std::unique_ptr<RedPointData> Create(engine::EventService& events, CheckFunc checkFunc,
                                                const std::vector<std::int32_t>& eventIds = {});

    /// Runs the conditions again: its own first, then the children in order up to the first lit one.
    bool IsRedPointActive() const;
    /// Stores the state, refreshes the bound badges in binding order, then recomputes the parent.
    void SetActive(bool isActive);
    bool IsActive() const { return isActive_; }
    void SetCheckFunc(CheckFunc checkFunc);

    /// Takes the child in as the last one; nothing is recomputed.
    RedPointData& AddChildRedPoint(std::unique_ptr<RedPointData> childPoint);
    RedPointData* Parent() const { return parentRedPointData_; }
    const std::vector<std::unique_ptr<RedPointData>>& Children() const { return childRedPointDatas_; }

    /// A badge bound twice is listed twice; unbinding removes its first entry.
    void BindUIRedPoint(UIRedPoint& uIRedPoint);
    void UnBindUIRedPoint(UIRedPoint& uIRedPoint);
    std::size_t BoundCount() const { return uIRedPoints_.size(); }

private:
    RedPointData() = default;
    void OnEvent(engine::EventSender sender, engine::EventArgs& args);

    RedPointData* parentRedPointData_ = nullptr;  // the parent owns this node, so it outlives it
    std::vector<std::unique_ptr<RedPointData>> childRedPointDatas_;
    CheckFunc checkRedPointVisibleFunc_;
    bool isActive_ = false;
    std::vector<engine::Ref<UIRedPoint>> uIRedPoints_;
};

/// The badge on a button or tab: shows or hides its badge node after the bound tree node.
class UIRedPoint : public engine::Component {
public:
    /// The badge node to show or hide, set when the layout is built.
    engine::Ref<engine::Node> redPointObj;

    /// Remembers the node and binds this badge to it; callers refresh afterwards.
    void BindRedPointData(RedPointData& redPointData);
    /// Forgets the node and unbinds this badge from `redPointData`.
    void UnBindRedPointData(RedPointData& redPointData);
    /// Remembers the node without binding.
    void SetRedPointData(RedPointData* redPointData) { redPointData_ = redPointData; }
    RedPointData* GetRedPointData() const { return redPointData_.Get(); }
    /// Hides the badge without a node; otherwise shows it exactly when the node is lit.
    void RefreshActive();

private:
    engine::Ref<RedPointData> redPointData_;
};

}  // namespace Varnok
