/*
 * Synthesises single notes from a table of recipes. Find looks a recipe up by name, and Play turns
 * it into samples: it traces the phase of the fundamental once, lets each partial read a shared
 * sine table at its own multiple of that phase, adds band-limited noise, and shapes the sum with
 * an attack and a release. Nothing here depends on the clock or on outside random numbers, so a
 * note comes out the same each time.
 */
#include "tools/content/media/instruments.h"

#include "tools/content/media/media_writer.h"

#include <cmath>
#include <numbers>

namespace Orvel {
namespace {

constexpr float Rate = Recording::Rate;
constexpr float Turn = 2 * std::numbers::pi_v<float>;
constexpr float VibratoHertz = 5.5f;
constexpr float Inaudible = 0.0005f;
/// The pitch is worked out anew after this many frames.
constexpr int PitchInterval = 32;
constexpr uint32_t SineSize = 1 << 14;

const float* SineTable()
{
    // Built on the first call and then shared by all partials of all notes.
    static const std::vector<float> table = [] {
        std::vector<float> values;
        for (uint32_t index = 0; index < SineSize; ++index)
            values.push_back(std::sin(Turn * static_cast<float>(index) / SineSize));
        return values;
    }();
    return table.data();
}

// The levels belong to the harmonics in turn, starting with the fundamental. The ratio is taken
// from the size before the push, so {1, 0.22, 0.12} gives ratios 1, 2 and 3.
Instrument Vowel(std::string_view name, std::initializer_list<float> harmonics)
{
    Instrument vowel{.name = name, .attack = 0.012f, .release = 0.05f, .bend = -2, .vibrato = 0.2f, .send = 0.5f};
    for (const float level : harmonics)
        vowel.partials.push_back({static_cast<float>(vowel.partials.size() + 1), level, 3});
    return vowel;
}

// clang-format off
const Instrument Instruments[] = {
    {.name = "bell", .partials = {{1, 1, 2.2f}, {2, 0.3f, 4}, {3, 0.08f, 7}, {4.02f, 0.12f, 12}, {6.8f, 0.03f, 25}},
     .release = 0.7f},
    {.name = "wood", .partials = {{1, 1, 9}, {4, 0.25f, 35}, {9.9f, 0.04f, 80}}, .attack = 0.002f, .release = 0.2f},
    {.name = "keys", .partials = {{1, 1, 1.5f}, {2, 0.35f, 2.5f}, {3, 0.12f, 4}, {4, 0.05f, 7}}, .attack = 0.005f,
     .release = 0.2f},
    {.name = "pluck", .partials = {{1, 1, 5}, {2, 0.5f, 8}, {3, 0.3f, 13}, {4, 0.16f, 20}, {5, 0.08f, 28}},
     .release = 0.15f},
    {.name = "pad", .partials = {{0.9975f, 0.55f}, {1.002f, 0.4f}, {2.004f, 0.22f}, {2.995f, 0.08f}}, .attack = 0.3f,
     .release = 0.6f},
    {.name = "lead", .partials = {{1, 1, 0.5f}, {2, 0.25f, 1}, {3, 0.2f, 1.5f}, {5, 0.05f, 3}}, .attack = 0.02f,
     .release = 0.15f, .bend = -0.4f, .vibrato = 0.12f},
    {.name = "bass", .partials = {{1, 1, 1.2f}, {2, 0.5f, 2.5f}, {3, 0.2f, 5}, {4, 0.07f, 9}}, .attack = 0.006f,
     .release = 0.05f, .send = 0},
    {.name = "pop", .partials = {{1, 1, 22}, {2, 0.15f, 40}}, .bend = -9, .bendDecay = 70},
    {.name = "drop", .partials = {{1, 1, 14}, {2, 0.2f, 25}}, .bend = 9, .bendDecay = 25},
    {.name = "kick", .partials = {{0.2f, 1, 13}}, .attack = 0.001f, .release = 0.15f, .bend = 22, .bendDecay = 40,
     .send = 0},
    {.name = "snare", .partials = {{0.72f, 0.4f, 30}}, .attack = 0.001f, .noise = 1, .noiseDecay = 22, .noiseLow = 900,
     .noiseHigh = 5000, .send = 0.5f},
    {.name = "hat", .attack = 0.002f, .noise = 1.2f, .noiseDecay = 60, .noiseLow = 5000, .noiseHigh = 11000,
     .send = 0.2f},
    {.name = "cymbal", .release = 1.2f, .noise = 1, .noiseDecay = 2.5f, .noiseLow = 3500, .noiseHigh = 9000},
    {.name = "swish", .attack = 0.12f, .release = 0.25f, .noise = 1.5f, .noiseLow = 700, .noiseHigh = 1800},
    Vowel("a", {0.8f, 0.6f, 0.45f, 0.15f, 0.04f}),
    Vowel("e", {1, 0.4f, 0.08f, 0.15f, 0.18f, 0.06f}),
    Vowel("i", {1, 0.12f, 0.03f, 0.04f, 0.12f, 0.14f}),
    Vowel("o", {0.9f, 0.7f, 0.12f, 0.03f}),
    Vowel("u", {1, 0.22f, 0.12f}),
};
// clang-format on

float Hertz(float pitch)
{
    // Twelve semitones double the frequency, and pitch 69 is 440 Hz. Pitch 60 gives 440 *
    // 2^(-9/12), about 261.6 Hz.
    return 440 * std::exp2((pitch - 69) / 12);
}

/// How many cycles the fundamental has been through at each frame.
std::vector<double> TracePhase(const Instrument& instrument, int pitch, int frames)
{
    std::vector<double> cycles(frames);
    double* out = cycles.data();
    double phase = 0;
    double step = 0;
    for (int frame = 0; frame < frames; ++frame) {
        if (frame % PitchInterval == 0) {
            const float time = static_cast<float>(frame) / Rate;
            // The bend shrinks exponentially from its full size at frame 0, while the vibrato
            // swings around the pitch for the whole note.
            const float offset = instrument.bend * std::exp(-time * instrument.bendDecay) +
                                 instrument.vibrato * std::sin(Turn * VibratoHertz * time);
            step = Hertz(static_cast<float>(pitch) + offset) / Rate;
        }
        // Adding up steps keeps the wave continuous when the pitch changes. Multiplying the time
        // by the new frequency would make the phase jump, which is heard as a click.
        out[frame] = phase += step;
    }
    return cycles;
}

// Adds to what is already in the buffer. The loop stops early once the partial has faded below
// hearing; with a decay of 0 the level stays put and it runs to the last frame.
void AddPartial(const Partial& partial, const double* cycles, float* out, int frames)
{
    const float* sine = SineTable();
    // Turns cycles of the fundamental into table entries of this partial. At 1.25 cycles a ratio
    // of 2 gives 1.25 * 2 * 16384 = 40960, which wraps to 8192, half way through the sine.
    const double scale = partial.ratio * SineSize;
    const float fall = std::exp(-partial.decay / Rate);
    float level = partial.level;
    for (int frame = 0; frame < frames && level > Inaudible; ++frame, level *= fall)
        out[frame] += level * sine[static_cast<uint64_t>(cycles[frame] * scale) % SineSize];
}

void AddNoise(const Instrument& instrument, float* out, int frames)
{
    const float high = 1 - std::exp(-Turn * instrument.noiseHigh / Rate);
    const float low = 1 - std::exp(-Turn * instrument.noiseLow / Rate);
    const float fall = std::exp(-instrument.noiseDecay / Rate);
    float level = instrument.noise;
    float belowHigh = 0;
    float belowLow = 0;
    // A fixed start makes the noise the same for each note. The state wraps at 32 bits by unsigned
    // arithmetic.
    uint32_t state = 1;
    for (int frame = 0; frame < frames; ++frame, level *= fall) {
        state = state * 1664525 + 1013904223;
        // Read as signed and divided by 2^31, the state becomes a value from -1 to just under 1.
        const float white = static_cast<float>(static_cast<int32_t>(state)) / 0x1p31f;
        // Two one-pole low-pass filters in a row: the first takes off what lies above the band,
        // the second follows what lies below it, and their difference is the band itself. Both
        // carry their state from frame to frame.
        belowHigh += high * (white - belowHigh);
        belowLow += low * (belowHigh - belowLow);
        out[frame] += level * (belowHigh - belowLow);
    }
}

} // namespace

// The pointer is into the static table, so the caller must not free it.
const Instrument* Instrument::Find(std::string_view name)
{
    for (const Instrument& instrument : Instruments) {
        if (instrument.name == name)
            return &instrument;
    }
    return nullptr;
}

// The result holds heldFrames plus the release, so it is longer than the note as written and the
// tail may overlap the next one. heldFrames must not be negative, as the release is indexed from
// it.
std::vector<float> Instrument::Play(int pitch, int heldFrames) const
{
    const int releaseFrames = static_cast<int>(release * Rate);
    const int frames = heldFrames + releaseFrames;
    std::vector<float> samples(frames);
    float* out = samples.data();

    const std::vector<double> cycles = TracePhase(*this, pitch, frames);
    for (const Partial& partial : partials) {
        // A partial at or above half the sample rate, 12000 Hz, would fold back as a false lower
        // tone. At pitch 96, about 2093 Hz, the bell's ratio of 6.8 would reach some 14200 Hz and
        // is left out.
        if (Hertz(static_cast<float>(pitch)) * partial.ratio < Rate / 2)
            AddPartial(partial, cycles.data(), out, frames);
    }
    if (noise > 0)
        AddNoise(*this, out, frames);

    const float attackFrames = attack * Rate;
    // A straight rise from silence. The bound on frames matters for a note that is shorter than
    // its attack.
    for (int frame = 0; frame < frames && static_cast<float>(frame) < attackFrames; ++frame)
        out[frame] *= static_cast<float>(frame) / attackFrames;
    for (int frame = 0; frame < releaseFrames; ++frame) {
        // Squared, the fade is quick at first and gentle at the end: half way through the release
        // a quarter of the level is left.
        const float left = 1 - static_cast<float>(frame) / static_cast<float>(releaseFrames);
        out[heldFrames + frame] *= left * left;
    }
    return samples;
}

} // namespace Orvel
