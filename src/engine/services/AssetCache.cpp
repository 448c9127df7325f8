/*
 * Keeps one entry per asset name and moves it through its states. Request marks the entry and
 * starts the load; the callbacks later look the entry up by name and store either the text or the
 * error. The getters add no entries and answer for an unknown name with Missing or an empty text.
 */
#include "engine/services/AssetCache.h"

#include "engine/services/Resources.h"

namespace engine {

namespace {
// Lives as long as the program, because the getters return it by reference for unknown names.
const std::string kEmpty;
}

void AssetCache::Request(const std::string& name, int priority) {
    Entry& entry = entries_[name];
    if (entry.state == State::Loading || entry.state == State::Loaded) return;
    // Set before the load starts, so a second request for the name returns above instead of
    // loading twice.
    entry.state = State::Loading;
    entry.error.clear();
    Ref<AssetCache> self(this);
    resources_.LoadAsset(name, priority,
                         {[self](const std::string& asset, std::span<const std::uint8_t> bytes, const std::any&) {
                              if (!self) return;
                              Entry& e = self->entries_[asset];
                              e.state = State::Loaded;
                              e.text.assign(bytes.begin(), bytes.end());
                          },
                          [self](const std::string& asset, const std::string& error, const std::any&) {
                              if (!self) return;
                              Entry& e = self->entries_[asset];
                              e.state = State::Failed;
                              e.error = error;
                          }});
}

AssetCache::State AssetCache::StateOf(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? State::Missing : it->second.state;
}

const std::string& AssetCache::Text(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? kEmpty : it->second.text;
}

const std::string& AssetCache::Error(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? kEmpty : it->second.error;
}

}  // namespace engine
