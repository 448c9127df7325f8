#include "shop/OfferLevel.h"

#include "player/DataPlayer.h"
#include "scene/LevelControl.h"

namespace Varnok::OfferLevel {

void Install() {
    LevelControl::Parts().initActivity = [](LevelControl& level) {
        if (!level.dataPlayer) return;
        // The double-speed buff ends on a timer of the level's tweens.
        level.dataPlayer->SetBoosterTimers(LevelControl::Services().tweens);
        level.dataPlayer->InitActivity();
    };
}

}  // namespace Varnok::OfferLevel
