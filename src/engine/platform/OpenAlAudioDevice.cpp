// OpenAL voices: one source per voice, relative to the listener so that pan is a position on a half circle.

#include "engine/platform/OpenAlAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cmath>
#include <map>

#include "engine/core/Log.h"
#include "engine/platform/NullAudioDevice.h"
#include "engine/platform/SoundFile.h"

namespace engine {

// Owns the device, the context and the OpenAL names behind the ids given to callers. Ids count up
// from 1 and are not reused, so 0 can mean failure and the id of a stopped voice finds nothing.
struct OpenAlAudioDevice::State {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;  // set for a loopback device
    std::map<std::uint32_t, ALuint> buffers;
    std::map<std::uint32_t, ALuint> sources;
    std::uint32_t nextBuffer = 1, nextVoice = 1;
};

namespace {

// Attenuation and panning are the sound service's, so OpenAL's own distance model is off.
std::unique_ptr<OpenAlAudioDevice::State> MakeContext(ALCdevice* device, const ALCint* attributes) {
    // Takes over `device`: on failure it is closed here, so the callers just return null.
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        // A context can be created and still fail to become current; it has to go before its
        // device is closed.
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    // The distance model belongs to the current context, so this comes after
    // alcMakeContextCurrent.
    alDistanceModel(AL_NONE);
    auto state = std::make_unique<OpenAlAudioDevice::State>();
    state->device = device;
    state->context = context;
    return state;
}

// Shared by StartVoice and SetVoice, so a new voice and a changed one obey the same limits. The
// caller must have made the right context current.
void Apply(ALuint source, const VoiceSettings& s) {
    // Beyond 1 in either direction, 1 - pan * pan would be negative and its square root not a
    // number.
    float pan = std::fmax(-1.0f, std::fmin(1.0f, s.pan));
    alSourcef(source, AL_GAIN, std::fmax(0.0f, s.gain));
    // OpenAL wants a pitch above zero, so zero and negative values become 0.01.
    alSourcef(source, AL_PITCH, std::fmax(0.01f, s.pitch));
    // The point stays at distance 1 in front of the listener: pan 0 gives (0, 0, -1), pan 0.6
    // gives (0.6, 0, -0.8) and pan 1 gives (1, 0, 0).
    alSource3f(source, AL_POSITION, pan, 0, -std::sqrt(1 - pan * pan));
    alSourcei(source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
}

}  // namespace

OpenAlAudioDevice::OpenAlAudioDevice(std::unique_ptr<State> state) : state_(std::move(state)) {}

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::OpenDefault() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    auto state = MakeContext(device, nullptr);
    if (!state) return nullptr;
    // The constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(std::move(state)));
}

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::OpenLoopback(int sampleRate) {
    // The loopback calls are an extension, so they are looked up by name at run time, and a
    // missing one counts as no support.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !supported || !render) return nullptr;
    ALCdevice* device = open(nullptr);
    if (!device) return nullptr;
    // The format is asked for before a context is made with it. It must match what Render hands
    // out: two floats a frame.
    if (!supported(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        alcCloseDevice(device);
        return nullptr;
    }
    // Pairs of name and value, closed by a single zero.
    const ALCint attributes[] = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, sampleRate, 0};
    auto state = MakeContext(device, attributes);
    if (!state) return nullptr;
    state->renderSamples = render;
    return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(std::move(state)));
}

OpenAlAudioDevice::~OpenAlAudioDevice() {
    // The order matters: a buffer cannot be deleted while a source still uses it, a context should
    // not be current when it is destroyed, and a device closes only after its contexts are gone.
    MakeCurrent();
    for (auto& [id, source] : state_->sources) alDeleteSources(1, &source);
    for (auto& [id, buffer] : state_->buffers) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(state_->context);
    alcCloseDevice(state_->device);
}

// Several devices may live at once (a test beside the game), so each call selects its own context.
void OpenAlAudioDevice::MakeCurrent() const {
    if (alcGetCurrentContext() != state_->context) alcMakeContextCurrent(state_->context);
}

// Returns two floats a frame, so 100 frames give 200 values. On a device that is not a loopback
// one they all stay zero. The call names its device, so no context has to be selected.
std::vector<float> OpenAlAudioDevice::Render(int frames) {
    std::vector<float> samples(std::size_t(frames) * 2);
    if (state_->renderSamples && frames > 0) state_->renderSamples(state_->device, samples.data(), frames);
    return samples;
}

std::uint32_t OpenAlAudioDevice::LoadBuffer(const std::filesystem::path& file) {
    auto sound = DecodeSoundFile(file);
    // Only one and two channels have a 16-bit format below; a file that does not decode ends here
    // too.
    if (!sound || (sound->channels != 1 && sound->channels != 2)) return 0;
    MakeCurrent();
    ALuint buffer = 0;
    // Reading the error clears it, so the check below sees only what these calls caused.
    alGetError();
    alGenBuffers(1, &buffer);
    alBufferData(buffer, sound->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, sound->samples.data(),
                 ALsizei(sound->samples.size() * sizeof(std::int16_t)), sound->sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        // Also right when no buffer was made, since OpenAL ignores the name 0.
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    state_->buffers[state_->nextBuffer] = buffer;
    return state_->nextBuffer++;
}

// Gives a voice a source of its own; several voices can share one buffer. The source stays taken
// after the sound ends, until StopVoice or the destructor deletes it.
std::uint32_t OpenAlAudioDevice::StartVoice(std::uint32_t buffer, const VoiceSettings& settings) {
    auto it = state_->buffers.find(buffer);
    if (it == state_->buffers.end()) return 0;
    MakeCurrent();
    ALuint source = 0;
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;  // out of sources
    alSourcei(source, AL_BUFFER, ALint(it->second));
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    Apply(source, settings);
    alSourcePlay(source);
    state_->sources[state_->nextVoice] = source;
    return state_->nextVoice++;
}

void OpenAlAudioDevice::SetVoice(std::uint32_t voice, const VoiceSettings& settings) {
    auto it = state_->sources.find(voice);
    if (it == state_->sources.end()) return;
    MakeCurrent();
    Apply(it->second, settings);
}

// Works out the sound's length from its buffer, then wraps, stops or moves the source. An unknown
// voice is ignored.
void OpenAlAudioDevice::SeekVoice(std::uint32_t voice, float seconds) {
    auto it = state_->sources.find(voice);
    if (it == state_->sources.end()) return;
    MakeCurrent();
    ALint buffer = 0, bytes = 0, channels = 1, bits = 16, frequency = 0, looping = AL_FALSE;
    alGetSourcei(it->second, AL_BUFFER, &buffer);
    alGetSourcei(it->second, AL_LOOPING, &looping);
    alGetBufferi(ALuint(buffer), AL_SIZE, &bytes);
    alGetBufferi(ALuint(buffer), AL_CHANNELS, &channels);
    alGetBufferi(ALuint(buffer), AL_BITS, &bits);
    alGetBufferi(ALuint(buffer), AL_FREQUENCY, &frequency);
    // Bytes divided by bytes a frame and by frames a second: 352800 bytes of 16-bit stereo at
    // 44100 Hz are 352800 / 4 / 44100 = 2 s. A buffer without a frequency counts as empty, so the
    // seek stops the voice.
    const double length = frequency > 0 ? double(bytes) / (channels * (bits / 8)) / frequency : 0;
    double at = std::fmax(0.0, double(seconds));
    // OpenAL refuses an offset outside the buffer, so the wrap and the end are made here.
    if (looping && length > 0) at = std::fmod(at, length);
    // With a 2 s sound, a seek to 5 s lands at 1 s when it loops and stops the voice when it does
    // not. Exactly 2 s already counts as the end.
    if (at >= length) {
        alSourceStop(it->second);
        return;
    }
    alSourcef(it->second, AL_SEC_OFFSET, float(at));
}

void OpenAlAudioDevice::PauseVoice(std::uint32_t voice, bool paused) {
    auto it = state_->sources.find(voice);
    if (it == state_->sources.end()) return;
    MakeCurrent();
    // Playing a paused source goes on from where it was paused.
    if (paused)
        alSourcePause(it->second);
    else
        alSourcePlay(it->second);
}

// Gives the source back to OpenAL, which has a limited number of them, and forgets the id;
// stopping the same voice again does nothing.
void OpenAlAudioDevice::StopVoice(std::uint32_t voice) {
    auto it = state_->sources.find(voice);
    if (it == state_->sources.end()) return;
    MakeCurrent();
    alSourceStop(it->second);
    alDeleteSources(1, &it->second);
    state_->sources.erase(it);
}

bool OpenAlAudioDevice::VoiceActive(std::uint32_t voice) const {
    auto it = state_->sources.find(voice);
    if (it == state_->sources.end()) return false;
    MakeCurrent();
    // If the query fails, this value stays and the voice counts as ended.
    ALint playState = AL_STOPPED;
    alGetSourcei(it->second, AL_SOURCE_STATE, &playState);
    // A paused voice is still active, so a pause is not mistaken for the sound's end.
    return playState == AL_PLAYING || playState == AL_PAUSED || playState == AL_INITIAL;
}

// Falls back to the silent device, so callers get a working object either way and need no null
// check.
std::unique_ptr<IAudioDevice> OpenAudioDevice() {
    if (auto device = OpenAlAudioDevice::OpenDefault()) return device;
    Log::Warning("No audio device could be opened; the game runs without sound");
    return std::make_unique<NullAudioDevice>();
}

}  // namespace engine
