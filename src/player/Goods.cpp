/*
 * Allocates goods ids by linear search from 0, relying on insert reporting false for an id already
 * in use.
 */
#include "player/Goods.h"

#include <stdexcept>

namespace Varnok {

int UniqueIDManager::GetNextID(engine::OrderedSet<int>& usedIDs) {
    for (int id = 0; id < maxID; ++id) {
        if (usedIDs.insert(id)) return id;
    }
    throw std::logic_error("No available IDs left.");
}

void UniqueIDManager::ReleaseID(engine::OrderedSet<int>& usedIDs, int id) {
    usedIDs.erase(id);
}

}  // namespace Varnok
