/*
 * Turns a parsed tune into interleaved stereo samples, left before right. `Render` has each note
 * mixed into the output and, scaled by its instrument's send, into a mono buffer, from which the
 * echo and the hall are then added to the same output. The ambience can run only once that mono
 * buffer holds all the notes. Folding a loop's tail, scaling to the tune's level and trimming
 * silence follow in that order, since each works on the result of the one before.
 */
#include "base/numbers/numeric.h"
#include "tools/content/media/tune.h"

#include <cmath>

// The inner loops go through plain pointers, which keeps them quick in a build that is not optimised.

namespace Orvel {
namespace {

constexpr int SampleRate = Recording::Rate;
/// Long enough for any release and echo.
constexpr int TailFrames = 2 * SampleRate;
constexpr double EchoBeats = 0.75;

int ToFrames(double seconds)
{
    return RoundToInt(seconds * SampleRate);
}

/// Gives back what it was given a while ago, a little duller.
class DelayLine {
public:
    explicit DelayLine(int frames) : storage(frames), at(storage.data()), first(at), end(at + frames) {}
    // `at`, `first` and `end` point into this object's own storage, so a copy's pointers would
    // still lead to the storage of the first.
    DelayLine(const DelayLine&) = delete;

    // The oldest sample, which the next `Input` overwrites. Read it before calling `Input` for the
    // same frame.
    float Output() const { return *at; }

    void Input(float sample)
    {
        // Each step goes 60% of the way to the new sample: a steady 1 after silence gives 0.6,
        // 0.84, 0.936.
        constexpr float Brightness = 0.6f;
        *at = smoothed += Brightness * (sample - smoothed);
        if (++at == end)
            at = first;
    }

private:
    std::vector<float> storage;
    float* at;
    float* const first;
    float* const end;
    float smoothed = 0;
};

/// An echo that goes from side to side, and a hall of four delays that feed each other.
void AddAmbience(const Tune& tune, const float* send, float* out, int frames)
{
    constexpr float EchoFeedback = 0.4f;
    constexpr float HallFeedback = 0.4f;
    DelayLine left(ToFrames(EchoBeats * tune.beatSeconds));
    DelayLine right(ToFrames(EchoBeats * tune.beatSeconds));
    // The lengths are primes, so the repeats of the four seldom fall together and ring as one
    // pitch.
    DelayLine walls[] = {DelayLine(809), DelayLine(1021), DelayLine(1361), DelayLine(1733)};

    for (int frame = 0; frame < frames; ++frame, out += 2) {
        const float leftEcho = left.Output();
        const float rightEcho = right.Output();
        // Only the left is fed by the notes. The right repeats it at 0.8 and the left takes that
        // back at 0.4, so a full round keeps 0.32 of the loudness.
        left.Input(send[frame] + EchoFeedback * rightEcho);
        right.Input(2 * EchoFeedback * leftEcho);

        const float a = walls[0].Output(), b = walls[1].Output(), c = walls[2].Output(), d = walls[3].Output();
        // The four rows of signs are orthogonal, so a pass scales the energy by 4 * 0.4 * 0.4 =
        // 0.64 and the hall dies away.
        walls[0].Input(send[frame] + HallFeedback * (a + b + c + d));
        walls[1].Input(send[frame] + HallFeedback * (a - b + c - d));
        walls[2].Input(send[frame] + HallFeedback * (a + b - c - d));
        walls[3].Input(send[frame] + HallFeedback * (a - b - c + d));

        out[0] += tune.echo * leftEcho + tune.hall * (a - c) / 2;
        out[1] += tune.echo * rightEcho + tune.hall * (b - d) / 2;
    }
}

/// Each different note is synthesised once, however often it is played.
void AddNotes(const Tune& tune, float* out, float* send, int frames)
{
    std::map<std::tuple<const Instrument*, int, int>, std::vector<float>> played;
    for (const Tune::Note& note : tune.notes) {
        const int held = ToFrames(note.length);
        std::vector<float>& tone = played[{note.instrument, note.pitch, held}];
        if (tone.empty())
            tone = note.instrument->Play(note.pitch, held);

        const int start = std::min(ToFrames(note.start), frames);
        const int count = std::min(static_cast<int>(tone.size()), frames - start);
        // The squares of the two gains add up to the same sum at any pan. In the middle both equal
        // the note's gain.
        const float left = note.gain * std::sqrt(1 - note.pan);
        const float right = note.gain * std::sqrt(1 + note.pan);
        const float sent = note.gain * note.instrument->send;
        const float* samples = tone.data();
        for (int frame = 0, at = start; frame < count; ++frame, ++at) {
            const float sample = samples[frame];
            out[2 * at] += left * sample;
            out[2 * at + 1] += right * sample;
            send[at] += sent * sample;
        }
    }
}

void Normalise(float* samples, size_t count, float level)
{
    float peak = 0;
    for (size_t index = 0; index < count; ++index) {
        const float size = samples[index] < 0 ? -samples[index] : samples[index];
        peak = size > peak ? size : peak;
    }
    // A silent buffer has no peak to divide by and stays silent.
    const float scale = peak > 0 ? level / peak : 0;
    for (size_t index = 0; index < count; ++index)
        samples[index] *= scale;
}

} // namespace

Recording Tune::Render() const
{
    const int length = ToFrames(seconds);
    const int frames = length + TailFrames;
    Recording recording{std::vector<float>(2 * static_cast<size_t>(frames))};
    std::vector<float> send(frames);
    float* out = recording.samples.data();
    AddNotes(*this, out, send.data(), frames);
    AddAmbience(*this, send.data(), out, frames);

    size_t count = recording.samples.size();
    if (loops) {
        const size_t loopCount = 2 * static_cast<size_t>(length);
        // The remainder wraps as often as needed: a loop of half a second takes its two-second
        // tail in four layers. `loopCount` is even, so left stays on left.
        for (size_t index = loopCount; index < count; ++index)
            out[index % loopCount] += out[index];
        count = loopCount;
    }
    Normalise(out, count, level);

    const float silence = level / 300;
    // Whole frames go, and at least one stays. A loop keeps its quiet end, since its length sets
    // its rhythm.
    while (!loops && count > 2 && std::abs(out[count - 1]) < silence && std::abs(out[count - 2]) < silence)
        count -= 2;
    recording.samples.resize(count);
    return recording;
}

} // namespace Orvel
