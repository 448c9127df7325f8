/*
 * Starts and stops sounds through the game's sound service, following a loop by the serial its
 * start returned.
 */
#include "workshop/WorkshopSounds.h"

#include "engine/services/Sound.h"
#include "framework/GameEntry.h"

namespace Varnok::Workshop {

namespace {

constexpr float kLoopFadeOutSeconds = 0.25f;

}  // namespace

bool LoopSound::Playing() const {
    engine::SoundService* sound = GameEntry::Sound();
    return serial_ && sound && sound->IsPlaying(*serial_);
}

void LoopSound::Set(bool on, const engine::Node* at) {
    engine::SoundService* sound = GameEntry::Sound();
    if (on) {
        // A serial whose sound has ended does not count as playing, so switching on again starts a
        // new sound.
        if (!Playing() && sound) serial_ = SoundExtension::PlaySound(*sound, sound_, at);
        return;
    }
    if (serial_ && sound) sound->Stop(*serial_, kLoopFadeOutSeconds);
    serial_.reset();
}

void PlayAt(EnumSound sound, const engine::Node& at) {
    if (engine::SoundService* service = GameEntry::Sound()) SoundExtension::PlaySound(*service, sound, &at);
}

}  // namespace Varnok::Workshop
