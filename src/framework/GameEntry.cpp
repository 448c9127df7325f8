/*
 * Fills and empties the one static set of service pointers behind the registry's getters, without
 * owning what they point to.
 */
#include "framework/GameEntry.h"

namespace Varnok {

GameServices GameEntry::services_;

void GameEntry::InitBuiltinComponents(const GameServices& services) {
    // These three survive the whole-struct copy, so their values in `services` are ignored.
    BuiltinDataComponent* builtinData = services_.builtinData;
    ItemComponent* item = services_.item;
    DataComponent* data = services_.data;
    services_ = services;
    services_.builtinData = builtinData;
    services_.item = item;
    services_.data = data;
}

void GameEntry::InitCustomComponents(BuiltinDataComponent* builtinData, ItemComponent* item, DataComponent* data) {
    services_.builtinData = builtinData;
    services_.item = item;
    services_.data = data;
}

void GameEntry::Clear() {
    services_ = {};
}

}  // namespace Varnok
