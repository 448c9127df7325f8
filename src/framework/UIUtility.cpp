/*
 * Walks a widget tree depth first, calling the supplied rebuild on children before their parent.
 */
#include "framework/UIUtility.h"

namespace Varnok {

void UIUtility::RefreshContentFitters(engine::Node* node, const Rebuild& rebuild) {
    RefreshContentFitter(node, rebuild);
}

void UIUtility::RefreshContentFitter(engine::Node* node, const Rebuild& rebuild) {
    // A switched-off node also keeps its whole subtree from being rebuilt.
    if (!node || !node->ActiveSelf()) return;
    for (const auto& child : node->Children()) RefreshContentFitter(child.get(), rebuild);
    if (rebuild) rebuild(*node);
}

}  // namespace Varnok
