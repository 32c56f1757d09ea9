#pragma once

#include "base/enum.h"
#include "engine/audio/waveform.h"

#include <span>
#include <vector>

namespace Orvel {

/// A sound that is paused counts as playing. `Preparing` lasts while the output waits for it to be decoded.
NAMED_ENUM(AudioStatus, Stopped, Preparing, Playing, PlayEnd, Error);

/// What to play, and how to begin.
struct SoundRequest {
    Ref<Waveform> wave;
    /// If there is one, it runs beside `wave` and takes its place as `blend` goes from 0 to 1.
    Ref<Waveform> blendWave;
    float blend = 0;
    float volume = 1;
    /// Past the end of a sound that loops, it wraps.
    double startSeconds = 0;
    double fadeInSeconds = 0;
    bool loops = false;
    bool startsPaused = false;
};

struct PlaybackState;

/// One sound that was started. It shares the sound's data, and is safe to use when empty or over. Letting go of it
/// stops nothing.
class Playback {
public:
    Playback() = default;
    explicit Playback(std::shared_ptr<PlaybackState> state) : state(std::move(state)) {}

    AudioStatus Status() const;
    /// Preparing or playing.
    bool IsActive() const;

    /// What is being heard, from the beginning of the sound and counting on through its loops. It moves smoothly, once
    /// a frame, and is -1 when the sound is over.
    double Seconds() const;
    int64_t Milliseconds() const;

    void SetVolume(float volume) const;
    void SetBlend(float blend) const;
    void SetPaused(bool paused) const;
    /// With no time, or while paused, it is over at once. A later stop can shorten the fade but not lengthen it.
    void Stop(double fadeSeconds = 0) const;
    bool IsStopping() const;

    bool operator==(const Playback&) const = default;

private:
    std::shared_ptr<PlaybackState> state;
};

/// Sums the sounds that play. The sound device is opened with the first of them, if there is a window. Without a device
/// the frame clock moves them on instead, and nothing is decoded.
namespace Mixer {

/// The status is `Error` when there is no wave, or too many sounds are playing already.
Playback Play(const SoundRequest& request);

/// Scales the sum, which is then limited softly.
void SetMasterVolume(float volume);

/// Answers false, and changes nothing, where there is no device.
bool OpenDevice();
bool HasDevice();

/// What the device calls for more sound. It neither allocates nor waits.
void Render(std::span<float> output) noexcept;

} // namespace Mixer

/// While one lives and there is no device, each frame's sound is mixed into it.
class AudioCapture {
public:
    AudioCapture();
    ~AudioCapture();
    AudioCapture(const AudioCapture&) = delete;
    AudioCapture& operator=(const AudioCapture&) = delete;

    /// Left and right in turn.
    std::vector<float> samples;
};

} // namespace Orvel
