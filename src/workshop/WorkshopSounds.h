#pragma once
// The sounds of the workshop's scene: the hammering of a construction step, the sizzle of a stove while
// its chef cooks, and the dish set down on a table.

#include <cstdint>
#include <optional>

#include "services/SoundExtension.h"

namespace engine {
class Node;
}  // namespace engine

namespace Varnok::Workshop {

/// A looping sound that plays at a scene object while something goes on there; switching it on again
/// while it plays does not start a second one. Its owner switches it off when it leaves the scene.
class LoopSound {
public:
    explicit LoopSound(EnumSound sound) : sound_(sound) {}
    LoopSound(const LoopSound&) = delete;
    LoopSound& operator=(const LoopSound&) = delete;

    void Set(bool on, const engine::Node* at = nullptr);
    bool Playing() const;

private:
    EnumSound sound_;
    std::optional<std::uint64_t> serial_;
};

/// Plays a one-shot sound at a scene object; nothing outside a game with sound.
void PlayAt(EnumSound sound, const engine::Node& at);

}  // namespace Varnok::Workshop
