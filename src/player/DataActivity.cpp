/*
 * Looks up the player-state module once at load and keeps its address; before that, dataPlayer()
 * returns null.
 */
#include "player/DataActivity.h"

#include "framework/DataComponent.h"
#include "framework/GameEntry.h"
#include "player/DataPlayer.h"

namespace Varnok {

VARNOK_DATA_MODULE(DataActivity);

void DataActivity::OnLoad() {
    dataPlayer_ = &GameEntry::Data()->Get<DataPlayer>();
}

}  // namespace Varnok
