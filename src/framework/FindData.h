#pragma once
// Reaching a data module from code that may run while the game has none.

#include "framework/DataComponent.h"
#include "framework/GameEntry.h"

namespace Varnok {

/// The game's data module of exactly class T, or null while there is none: before the modules
/// start, after they stop, and in tests that make only some of them.
template <class T>
T* FindData() {
    DataComponent* data = GameEntry::Data();
    return data && data->Has<T>() ? &data->Get<T>() : nullptr;
}

}  // namespace Varnok
