// ABC scores to Ogg Vorbis: score to MIDI, MIDI to a waveform, then trimmed, levelled and encoded.

#include <fmt/format.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <sstream>

#include "Folders.h"

namespace bake {
namespace {

// Runs a score through two external programs and finishes the sound in memory. BakeScore has
// abc2midi write a MIDI file and fluidsynth render it with the font from FindSoundFont. ReadMono
// then mixes the waveform to one channel, TrimAndLevel cuts and scales it, and WriteOgg encodes
// it. The steps are linked by files in the scratch folder, and a failing step throws a BakeError
// that names the score.
constexpr int kSampleRate = 44100;
constexpr float kSilence = 0.001f;         // -60 dBFS: quieter samples at either end are cut
constexpr float kTargetRms = 0.125f;       // about -18 dBFS, so every sound sits at the same loudness
constexpr float kPeakLimit = 0.891f;       // -1 dBFS, headroom for the encoder
constexpr int kEdgeFrames = 220;           // 5 ms kept around the sound so its attack is not clipped
constexpr sf_count_t kWriteFrames = 4096;  // frames handed to the encoder at a time

// A font given by the user is returned without a look at the disk. Otherwise the first existing
// candidate wins, and an empty path tells BakeScore that there is none.
fs::path FindSoundFont(const BakeContext& ctx) {
    if (!ctx.soundFont.empty()) return ctx.soundFont;
    for (const char* candidate :
         {"/usr/share/sounds/sf3/FluidR3Mono_GM.sf3", "/usr/share/fluidr3mono-gm-soundfont/FluidR3Mono_GM.sf3",
          "/usr/share/sounds/sf2/FluidR3Mono_GM.sf3"}) {
        if (fs::exists(candidate)) return candidate;
    }
    return {};
}

// Keeps the last 400 bytes and turns line breaks into spaces, so the log fits into a one-line
// error message.
std::string Tail(const fs::path& log) {
    std::error_code ec;
    if (!fs::exists(log, ec)) return "";
    std::string text = ReadFile(log);
    if (text.size() > 400) text = "..." + text.substr(text.size() - 400);
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// The score converter reports "Error in line-char L-C : reason" and may still exit with 0.
void CheckConverterLog(const fs::path& score, const fs::path& log) {
    std::istringstream in(ReadFile(log));
    static const std::regex error(R"(Error in line-char (\d+)-\d+\s*:\s*(.*))");
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        // The first match ends the bake, and the converter's own line number becomes the line of
        // the error.
        if (std::regex_search(line, m, error)) throw BakeError(score, std::stoi(m[1]), m[2]);
    }
}

std::vector<float> ReadMono(const fs::path& wav, const fs::path& score) {
    SF_INFO info{};
    SNDFILE* file = sf_open(wav.c_str(), SFM_READ, &info);
    if (!file) throw BakeError(score, 1, "the synthesiser wrote no readable waveform");
    std::vector<float> frames(std::size_t(info.frames) * info.channels);
    sf_readf_float(file, frames.data(), info.frames);
    sf_close(file);
    std::vector<float> mono(std::size_t(info.frames));
    for (std::size_t i = 0; i < mono.size(); ++i) {
        float sum = 0;
        // Samples of one frame lie side by side, so frame i starts at i * channels. The mean,
        // unlike the sum, cannot exceed the loudest channel.
        for (int c = 0; c < info.channels; ++c) sum += frames[i * info.channels + c];
        mono[i] = sum / float(info.channels);
    }
    return mono;
}

void TrimAndLevel(std::vector<float>& samples, const fs::path& score) {
    auto loud = [](float s) { return std::fabs(s) > kSilence; };
    auto first = std::find_if(samples.begin(), samples.end(), loud);
    if (first == samples.end()) throw BakeError(score, 1, "the score renders to silence");
    // The base of a reverse iterator points one past the element found, which makes it a proper
    // end. With loud samples from 1000 to 5000 in a long recording, the range kept is 780 up to,
    // but not including, 5221.
    auto last = std::find_if(samples.rbegin(), samples.rend(), loud).base();
    std::ptrdiff_t begin = std::max<std::ptrdiff_t>(0, (first - samples.begin()) - kEdgeFrames);
    std::ptrdiff_t end =
        std::min<std::ptrdiff_t>(std::ptrdiff_t(samples.size()), (last - samples.begin()) + kEdgeFrames);
    samples = std::vector<float>(samples.begin() + begin, samples.begin() + end);

    double sumSquares = 0;
    float peak = 0;
    for (float s : samples) sumSquares += double(s) * s, peak = std::max(peak, std::fabs(s));
    float rms = float(std::sqrt(sumSquares / double(samples.size())));
    // The smaller gain wins, so the peak limit overrides the loudness target. An RMS of 0.05 asks
    // for 2.5, but a peak of 0.5 allows only 1.782. Neither divisor is zero, because at least one
    // sample is above the silence threshold.
    float gain = std::min(kTargetRms / rms, kPeakLimit / peak);
    for (float& s : samples) s *= gain;
}

void WriteOgg(const std::vector<float>& samples, const fs::path& out, const fs::path& score) {
    fs::create_directories(out.parent_path());
    SF_INFO info{};
    // Only labels the samples; nothing is resampled, so fluidsynth must render at this same rate.
    info.samplerate = kSampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* file = sf_open(out.c_str(), SFM_WRITE, &info);
    if (!file) throw BakeError(score, 1, fmt::format("cannot write {}: {}", out.string(), sf_strerror(nullptr)));
    double quality = 0.5;
    sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    // Blocks, because the encoder keeps its first write on the stack: a minute in one call overflows it.
    sf_count_t written = 0;
    for (sf_count_t total = sf_count_t(samples.size()); written < total;) {
        sf_count_t block = std::min<sf_count_t>(kWriteFrames, total - written);
        sf_count_t wrote = sf_writef_float(file, samples.data() + written, block);
        written += wrote;
        // A short write ends the loop, and the count is compared after the file is closed, so the
        // handle is released before the throw.
        if (wrote != block) break;
    }
    sf_close(file);
    if (written != sf_count_t(samples.size())) throw BakeError(score, 1, "the Ogg encoder stopped early");
}

}  // namespace

BakeResult BakeScore(const BakeContext& ctx, const Unit& unit) {
    const fs::path score = ctx.source / unit.inputs.front();
    fs::path rel = fs::path(unit.inputs.front());
    std::string output = Generic(rel.parent_path() / (rel.stem().string() + ".ogg"));
    // Scores may be baked at the same time in one scratch folder, so the names come from the
    // unit's key.
    std::string tag = std::to_string(Crc32(unit.key));
    fs::path midi = ctx.temp / (tag + ".mid"), wav = ctx.temp / (tag + ".wav"), log = ctx.temp / (tag + ".log");

    int status = RunProgram({"abc2midi", score.string(), "-o", midi.string()}, log);
    // Comes before the exit status is tested, because the log can name the exact line while the
    // status cannot.
    CheckConverterLog(score, log);
    // A missing MIDI file counts as a failure even when the status is 0.
    if (status != 0 || !fs::exists(midi))
        throw BakeError(score, 1, fmt::format("abc2midi failed ({}): {}", status, Tail(log)));

    fs::path font = FindSoundFont(ctx);
    if (font.empty()) throw BakeError(score, 1, "no General MIDI sound font found; pass --soundfont");
    status = RunProgram({"fluidsynth", "-ni", "-q", "-F", wav.string(), "-r", std::to_string(kSampleRate),
                         font.string(), midi.string()},
                        log);
    if (status != 0) throw BakeError(score, 1, fmt::format("fluidsynth failed ({}): {}", status, Tail(log)));

    std::vector<float> samples = ReadMono(wav, score);
    TrimAndLevel(samples, score);
    WriteOgg(samples, ctx.out / output, score);
    return {{output}, {}};
}

}  // namespace bake
