#pragma once
// What the player rules reach of the running game: its events, configuration, analytics and tables.

#include <string>

#include "engine/services/Config.h"
#include "engine/services/Events.h"
#include "framework/DataComponent.h"
#include "framework/GameEntry.h"
#include "services/Tracking.h"

namespace Varnok::PlayerServices {

/// a + b for the 32-bit balances, held at the ends of the range instead of wrapping.
inline int SumInt32(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? 2147483647 : -2147483647 - 1;
}

/// Queues an event on the game's event service; without one the record goes back to its pool.
inline void Fire(const void* sender, engine::EventArgs* record) {
    if (auto* events = GameEntry::Event()) {
        events->Fire(sender, record);
    } else {
        record->Release();
    }
}

/// The analytics catalogue, or null when the game runs without it.
inline Tracking* Track() {
    return Tracking::instance.Get();
}

/// The configuration service; a game always has one, tests may not.
inline const engine::ConfigComponent& Config() {
    static const engine::ConfigComponent empty;
    auto* config = GameEntry::Config();
    return config ? *config : empty;
}

/// The table module of class T, or null when the game has none.
template <class T>
const T* Module() {
    auto* data = GameEntry::Data();
    return data && data->Has<T>() ? &data->Get<T>() : nullptr;
}

}  // namespace Varnok::PlayerServices
