#pragma once
// Finding a screen's widgets by name.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "engine/world/Component.h"
#include "engine/world/Node.h"

namespace engine::ui {

/// An index of the node's own name and its descendants' names, inactive ones included, built
/// once when the component wakes (or on Rebuild). Depth first in layout order; the first node
/// of a name wins, so later namesakes are not reachable by name.
class NameIndex : public Component {
public:
    void Rebuild();
    Node* Find(std::string_view name) const;
    /// The component of type T on the named node, or null when either is missing.
    template <class T>
    T* Find(std::string_view name) const {
        Node* node = Find(name);
        return node ? node->Get<T>() : nullptr;
    }
    std::size_t Size() const { return index_.size(); }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<NameIndex>(); }

protected:
    void Awake() override { Rebuild(); }
    void OnDestroy() override { index_.clear(); }

private:
    void Add(Node& node);
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    std::unordered_map<std::string, Ref<Node>, Hash, std::equal_to<>> index_;
};

}  // namespace engine::ui
