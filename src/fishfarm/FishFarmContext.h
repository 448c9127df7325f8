#pragma once
// What every fish-farm entity reads of the game: the player module, the tables, the speed
// multiplier, the clock and the event service.

#include <cstdint>

#include "framework/DataComponent.h"
#include "framework/GameEntry.h"
#include "player/DataPlayer.h"

namespace Varnok::FishFarm {

/// The player module, or null outside a game.
inline DataPlayer* Player() {
    DataComponent* data = GameEntry::Data();
    return data && data->Has<DataPlayer>() ? &data->Get<DataPlayer>() : nullptr;
}

/// The table module of class T, or null when the game has none.
template <class T>
const T* Table() {
    DataComponent* data = GameEntry::Data();
    return data && data->Has<T>() ? &data->Get<T>() : nullptr;
}

/// Whether one more good fits into a storage of the current stage; a storage whose capacity is not
/// known yet has no room.
bool HasRoom(const DataPlayer& player, int storageId);

/// The ad booster's speed multiplier: 1, or 2 while the speed-up booster runs.
int Speed();

/// The current UTC second of the device clock.
std::int64_t NowSeconds();

/// Queues an event on the game's event service.
template <class E>
void Fire(const void* sender, E* args) {
    if (engine::EventService* events = GameEntry::Event())
        events->Fire(sender, args);
    else
        args->Release();
}

}  // namespace Varnok::FishFarm
