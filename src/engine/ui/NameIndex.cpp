/*
 * Clears and refills the whole index on each rebuild, so nodes added or renamed afterwards are not
 * found until the next one.
 */
#include "engine/ui/NameIndex.h"

namespace engine::ui {

void NameIndex::Rebuild() {
    index_.clear();
    Add(GetNode());
}

void NameIndex::Add(Node& node) {
    index_.try_emplace(node.Name(), &node);
    for (auto& child : node.Children()) Add(*child);
}

Node* NameIndex::Find(std::string_view name) const {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : it->second.Get();
}

}  // namespace engine::ui
