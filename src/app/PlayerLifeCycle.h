#pragma once
// The player module's life-cycle calls the procedures make: the visit stamp after the preload,
// the save and the online stamp when a level is left.

#include "engine/core/Log.h"
#include "player/DataPlayer.h"

namespace Varnok::PlayerLifeCycle {

template <class P = DataPlayer>
void StampVisit(P& player) {
    if constexpr (requires { player.UpdateUserActualVisitTimeStamp(); }) {
        player.UpdateUserActualVisitTimeStamp();
    } else {
        engine::Log::Warning("The player module keeps no visit stamps yet.");
    }
}

template <class P = DataPlayer>
void SaveOnLeave(P& player) {
    if constexpr (requires {
                      player.SaveData();
                      player.OnlineUpdate();
                  }) {
        player.SaveData();
        player.OnlineUpdate();
    } else {
        engine::Log::Warning("The player module cannot save yet.");
    }
}

}  // namespace Varnok::PlayerLifeCycle
