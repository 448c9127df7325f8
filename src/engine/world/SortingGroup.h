#pragma once
// Makes a node and everything under it sort as one object.

#include "engine/world/Component.h"

namespace engine {

/// The drawables under this node sort against others by this group's layer, order and depth,
/// and among themselves by their own order. The outermost group of a nested pair decides.
class SortingGroup : public Component {
public:
    SortingGroup() { AddRole(kSortingGroup); }
    SortingGroup(int layer, int order) : sortingLayer(layer), order(order) { AddRole(kSortingGroup); }

    int sortingLayer = 0;
    int order = 0;  // may change at any time; the next frame sorts by it

    std::unique_ptr<Component> Clone() const override { return std::make_unique<SortingGroup>(*this); }
};

}  // namespace engine
