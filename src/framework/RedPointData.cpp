/*
 * Keeps badge states current by pushing changes upward: a delivered event or a new condition
 * re-evaluates one node, which stores the result, refreshes its badges and repeats this for its
 * parent up to the root. Conditions are run afresh at each step instead of being read from the
 * stored flag, so a badge shows what they say at the moment of its refresh.
 */
#include "framework/RedPointData.h"

#include <algorithm>

namespace Varnok {

std::unique_ptr<RedPointData> RedPointData::Create(engine::EventService& events, CheckFunc checkFunc,
                                                   const std::vector<std::int32_t>& eventIds) {
    std::unique_ptr<RedPointData> node(new RedPointData());
    node->checkRedPointVisibleFunc_ = std::move(checkFunc);
    // The node has no parent, children or badges yet, so this runs its own condition and stores
    // the result.
    node->SetActive(node->IsRedPointActive());
    engine::EventHandler handler(node.get(), &RedPointData::OnEvent);
    for (std::int32_t id : eventIds)
        if (!events.Check(id, handler)) events.Subscribe(id, handler);  // an id listed twice counts once
    return node;
}

bool RedPointData::IsRedPointActive() const {
    if (checkRedPointVisibleFunc_ && checkRedPointVisibleFunc_()) return true;
    return std::any_of(childRedPointDatas_.begin(), childRedPointDatas_.end(),
                       [](const auto& child) { return child->IsRedPointActive(); });
}

void RedPointData::SetActive(bool isActive) {
    isActive_ = isActive;
    // A badge's refresh may bind or unbind others, so walk a copy.
    std::vector<engine::Ref<UIRedPoint>> badges = uIRedPoints_;
    for (const auto& badge : badges)
        if (UIRedPoint* live = badge.Get()) live->RefreshActive();
    // The parent is asked again instead of being given this state, since its own condition or a
    // sibling may keep it lit when this node goes dark.
    if (parentRedPointData_) parentRedPointData_->SetActive(parentRedPointData_->IsRedPointActive());
}

void RedPointData::SetCheckFunc(CheckFunc checkFunc) {
    checkRedPointVisibleFunc_ = std::move(checkFunc);
    SetActive(IsRedPointActive());
}

RedPointData& RedPointData::AddChildRedPoint(std::unique_ptr<RedPointData> childPoint) {
    childPoint->parentRedPointData_ = this;
    childRedPointDatas_.push_back(std::move(childPoint));
    // The reference stays valid as the list grows, because the list holds pointers and the node
    // itself does not move.
    return *childRedPointDatas_.back();
}

void RedPointData::BindUIRedPoint(UIRedPoint& uIRedPoint) {
    uIRedPoints_.emplace_back(&uIRedPoint);
}

void RedPointData::UnBindUIRedPoint(UIRedPoint& uIRedPoint) {
    auto it = std::find_if(uIRedPoints_.begin(), uIRedPoints_.end(),
                           [&](const auto& badge) { return badge.Get() == &uIRedPoint; });
    if (it != uIRedPoints_.end()) uIRedPoints_.erase(it);
}

void RedPointData::OnEvent(engine::EventSender, engine::EventArgs&) {
    SetActive(IsRedPointActive());
}

void UIRedPoint::BindRedPointData(RedPointData& redPointData) {
    redPointData_ = &redPointData;
    redPointData.BindUIRedPoint(*this);
}

void UIRedPoint::UnBindRedPointData(RedPointData& redPointData) {
    redPointData_.Reset();
    redPointData.UnBindUIRedPoint(*this);
}

void UIRedPoint::RefreshActive() {
    engine::Node* badge = redPointObj.Get();
    RedPointData* data = redPointData_.Get();
    if (!data) {
        if (badge) badge->SetActive(false);
        return;
    }
    bool lit = data->IsRedPointActive();
    // Switches the node only on a real change, so repeated refreshes leave it alone.
    if (badge && badge->ActiveSelf() != lit) badge->SetActive(lit);
}

}  // namespace Varnok
