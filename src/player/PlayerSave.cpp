/*
 * Keeps the whole player record as one JSON text under a single key; Take fails on a missing or
 * non-object text, not on single bad fields.
 */
#include "player/PlayerSave.h"

#include "engine/services/SaveStore.h"
#include "player/SaveForm.h"
#include "player/UserData.h"

namespace Varnok {

void PlayerSave::Put(engine::SaveStore& store, const UserData& record) {
    store.Set(kKey, ToSaveJson(record));
}

bool PlayerSave::Take(const engine::SaveStore& store, UserData& record) {
    auto text = store.Get(kKey);
    return text && FromSaveJson(*text, record).parsed;
}

}  // namespace Varnok
