#include "engine/audio/mixer.h"

#include "base/log.h"
#include "base/numbers/numeric.h"
#include "engine/input/window.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"

#include <SDL.h>

#include <cmath>

namespace Orvel {

/// Shared by the main thread and whichever mixes. Each field has one writer.
struct PlaybackState {
    explicit PlaybackState(const SoundRequest& request)
        : request(request),
          volume(request.volume),
          blend(request.blend),
          isPaused(request.startsPaused),
          position(RoundToLong(std::max(request.startSeconds, 0.0) * AudioRate)),
          envelope(request.fadeInSeconds > 0 ? 0 : 1),
          gain(request.volume),
          seconds(std::max(request.startSeconds, 0.0))
    {
    }

    const SoundRequest request;

    // Written by the main thread.
    std::atomic<float> volume;
    std::atomic<float> blend;
    std::atomic<bool> isPaused;
    /// What the envelope loses with each frame, once the sound has been stopped.
    std::atomic<float> fadeOutStep = 0;

    // Written by the mixing thread.
    std::atomic<int64_t> position;
    std::atomic<AudioStatus> status = AudioStatus::Playing;
    float envelope;
    /// Follows `volume` over one buffer, since a step would click.
    float gain;

    // The main thread's alone.
    double seconds;
    bool isCut = false;

    /// The sound of `request.wave` and of `request.blendWave` as far as it has been decoded, empty until decoding
    /// begins. Written by the main thread alone while no slot holds the sound or no device mixes, and read by the
    /// mixing thread. The main thread lets go of them once the sound has left its slot, and with the last sound that
    /// holds it a decoding goes.
    std::array<std::shared_ptr<const Waveform::Decoding>, 2> heard;
};

namespace {

constexpr size_t MaxPlaybacks = 128;
constexpr int DeviceBufferFrames = 512;
/// Even a cut takes this long, so as not to click.
constexpr double CutSeconds = 0.004;
constexpr float SampleScale = 1.0f / 32768;

/// The main thread fills a slot, and the mixing thread empties it when it has finished with the sound. Only then does
/// the main thread let go of the owner, so the mixing thread never frees anything.
std::array<std::atomic<PlaybackState*>, MaxPlaybacks> slots;
std::array<std::shared_ptr<PlaybackState>, MaxPlaybacks> owners;
/// No slot from here on has been used.
std::atomic<size_t> slotCount = 0;

std::atomic<float> masterVolume = 1;
SDL_AudioDeviceID device = 0;
bool hasTriedDevice = false;
AudioCapture* capture = nullptr;
/// The part of a sound frame that the frame clock still owes.
double owedFrames = 0;

float StepOver(double seconds)
{
    return static_cast<float>(1 / (std::max(seconds, CutSeconds) * AudioRate));
}

bool IsDecoded(const Waveform* wave, const Waveform::Decoding* decoding, int64_t position, int frames)
{
    return !wave ||
           (decoding && decoding->DecodedFrames() >= std::min(position % wave->Frames() + frames, wave->Frames()));
}

/// Adds a stretch of one wave, at `share` of the playback's loudness.
void AddWave(const PlaybackState& sound, const Waveform& wave, const Waveform::Decoding& decoding, float share,
             float envelopeStep, float targetGain, float* output, int frames)
{
    const int16_t* samples = decoding.Samples();
    const int64_t length = wave.Frames();
    const float gainStep = (targetGain - sound.gain) / static_cast<float>(frames);
    int64_t at = sound.position % length;
    float envelope = sound.envelope;
    float gain = sound.gain;
    for (int frame = 0; frame < frames; ++frame, output += AudioChannels) {
        envelope = Clamp01(envelope + envelopeStep);
        gain += gainStep;
        const float scale = envelope * gain * share * SampleScale;
        output[0] += scale * samples[at * AudioChannels];
        output[1] += scale * samples[at * AudioChannels + 1];
        if (++at == length)
            at = 0;
    }
}

/// Moves one sound on, adding it to `output` if there is one, and answers its status afterwards.
AudioStatus Advance(PlaybackState& sound, float* output, int frames)
{
    const SoundRequest& request = sound.request;
    const Waveform* wave = request.wave.Get();
    const Waveform* blendWave = request.blendWave.Get();
    const Waveform::Decoding* decoding = sound.heard[0].get();
    const Waveform::Decoding* blendDecoding = sound.heard[1].get();
    const float fadeOutStep = sound.fadeOutStep;
    const float volume = sound.volume;
    const int64_t position = sound.position;

    if (wave->HasFailed() || (blendWave && blendWave->HasFailed()))
        return AudioStatus::Error;
    if (sound.isPaused)
        return fadeOutStep > 0 ? AudioStatus::Stopped : AudioStatus::Playing;
    if (!request.loops)
        frames = static_cast<int>(std::min<int64_t>(frames, wave->Frames() - position));
    if (frames <= 0)
        return AudioStatus::PlayEnd;
    if (output &&
        !(IsDecoded(wave, decoding, position, frames) && IsDecoded(blendWave, blendDecoding, position, frames)))
        return fadeOutStep > 0 ? AudioStatus::Stopped : AudioStatus::Preparing;

    const float envelopeStep = fadeOutStep > 0 ? -fadeOutStep : StepOver(request.fadeInSeconds);
    if (output) {
        const float blend = blendWave ? Clamp01(sound.blend) : 0;
        AddWave(sound, *wave, *decoding, 1 - blend, envelopeStep, volume, output, frames);
        if (blendWave)
            AddWave(sound, *blendWave, *blendDecoding, blend, envelopeStep, volume, output, frames);
    }
    sound.envelope = Clamp01(sound.envelope + envelopeStep * static_cast<float>(frames));
    sound.gain = volume;
    sound.position = position + frames;

    if (fadeOutStep > 0 && sound.envelope == 0)
        return AudioStatus::Stopped;
    return !request.loops && position + frames == wave->Frames() ? AudioStatus::PlayEnd : AudioStatus::Playing;
}

bool IsSounding(AudioStatus status)
{
    return status == AudioStatus::Preparing || status == AudioStatus::Playing;
}

void AdvanceAll(float* output, int frames)
{
    for (auto& slot : std::span(slots).first(slotCount)) {
        PlaybackState* sound = slot;
        if (!sound)
            continue;
        const AudioStatus status = Advance(*sound, output, frames);
        sound->status = status;
        if (!IsSounding(status))
            slot = nullptr;
    }
}

/// Leaves ordinary levels alone, and bends the rest towards full scale.
float Limit(float sample)
{
    constexpr float Knee = 0.8f;
    const float excess = std::abs(sample) - Knee;
    return excess <= 0 ? sample : std::copysign(Knee + (1 - Knee) * std::tanh(excess / (1 - Knee)), sample);
}

/// Has the sound's waves decoded, unless they are already.
void Decode(PlaybackState& sound, bool inBackground)
{
    const std::array<Waveform*, 2> waves = {sound.request.wave.Get(), sound.request.blendWave.Get()};
    for (size_t index = 0; index < waves.size(); ++index) {
        if (waves[index] && !sound.heard[index])
            sound.heard[index] = inBackground ? waves[index]->DecodeInBackground() : waves[index]->DecodeNow();
    }
}

void AdvanceByFrameClock()
{
    // The tolerance keeps a sixtieth of a second a whole number of frames.
    owedFrames += static_cast<double>(Time::UnscaledDelta()) * AudioRate;
    const int frames = TruncateToInt(owedFrames + 0.01);
    owedFrames -= frames;
    if (frames <= 0)
        return;
    if (!capture)
        return AdvanceAll(nullptr, frames);

    for (const auto& sound : std::span(owners).first(slotCount)) {
        if (sound)
            Decode(*sound, false);
    }
    const size_t count = static_cast<size_t>(frames) * AudioChannels;
    capture->samples.resize(capture->samples.size() + count);
    Mixer::Render(std::span(capture->samples).last(count));
}

/// A device takes sound a buffer at a time. The clock that is shown runs with the frames, and is drawn towards that.
void FollowDevice(PlaybackState& sound)
{
    constexpr double Latency = 1.5 * DeviceBufferFrames / AudioRate;
    constexpr double Pull = 0.1;
    constexpr double MaxLag = 0.1;
    if (sound.isPaused || sound.status != AudioStatus::Playing)
        return;
    const double heard = static_cast<double>(sound.position) / AudioRate - Latency;
    const double expected = sound.seconds + Time::UnscaledDelta();
    const double error = heard - expected;
    sound.seconds = std::max(sound.seconds, std::abs(error) > MaxLag ? heard : expected + error * Pull);
}

void UpdatePlaybacks()
{
    if (!device)
        AdvanceByFrameClock();
    for (size_t index = 0; index < slotCount; ++index) {
        auto& sound = owners[index];
        if (!slots[index]) {
            if (sound)
                std::exchange(sound, nullptr)->heard = {};
        } else if (device)
            FollowDevice(*sound);
        else
            sound->seconds = static_cast<double>(sound->position) / AudioRate;
    }
}

void Reset()
{
    if (device) {
        SDL_CloseAudioDevice(std::exchange(device, 0));
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    for (size_t index = 0; index < slotCount; ++index) {
        slots[index] = nullptr;
        if (const auto sound = std::exchange(owners[index], nullptr)) {
            sound->isCut = true;
            sound->heard = {};
        }
    }
    slotCount = 0;
    masterVolume = 1;
    hasTriedDevice = false;
    owedFrames = 0;
}

const FrameHook updateHook(FramePhase::Loading, &UpdatePlaybacks);
const ShutdownHook resetMixer(&Reset);

} // namespace

AudioStatus Playback::Status() const
{
    return !state || state->isCut ? AudioStatus::Stopped : state->status.load();
}

bool Playback::IsActive() const
{
    return IsSounding(Status());
}

double Playback::Seconds() const
{
    return IsActive() ? state->seconds : -1;
}

int64_t Playback::Milliseconds() const
{
    return IsActive() ? RoundToLong(state->seconds * 1000) : -1;
}

void Playback::SetVolume(float volume) const
{
    if (state)
        state->volume = volume;
}

void Playback::SetBlend(float blend) const
{
    if (state)
        state->blend = blend;
}

void Playback::SetPaused(bool paused) const
{
    if (state && !IsStopping())
        state->isPaused = paused;
}

void Playback::Stop(double fadeSeconds) const
{
    if (!state)
        return;
    state->fadeOutStep = std::max(state->fadeOutStep.load(), StepOver(fadeSeconds));
    if (fadeSeconds <= 0 || state->isPaused || !IsActive())
        state->isCut = true;
}

bool Playback::IsStopping() const
{
    return state && state->fadeOutStep > 0;
}

Playback Mixer::Play(const SoundRequest& request)
{
    if (!hasTriedDevice && Window::IsOpen())
        OpenDevice();

    const auto sound = std::make_shared<PlaybackState>(request);
    const size_t index = std::find(owners.begin(), owners.end(), nullptr) - owners.begin();
    if (!request.wave || index == MaxPlaybacks) {
        sound->status = AudioStatus::Error;
        return Playback(sound);
    }
    if (device)
        Decode(*sound, true);
    owners[index] = sound;
    slots[index] = sound.get();
    slotCount = std::max(slotCount.load(), index + 1);
    return Playback(sound);
}

void Mixer::SetMasterVolume(float volume)
{
    masterVolume = volume;
}

bool Mixer::OpenDevice()
{
    if (std::exchange(hasTriedDevice, true))
        return HasDevice();

    SDL_AudioSpec format{.freq = AudioRate, .format = AUDIO_F32SYS, .channels = AudioChannels};
    format.samples = DeviceBufferFrames;
    format.callback = [](void*, Uint8* bytes, int size) {
        Render({reinterpret_cast<float*>(bytes), size / sizeof(float)});
    };
    const bool hasDriver = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (hasDriver)
        device = SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0);
    if (!device) {
        LogInfo("There will be no sound: {}", SDL_GetError());
        if (hasDriver)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }

    // The device has not begun to mix.
    for (size_t index = 0; index < slotCount; ++index) {
        if (slots[index])
            Decode(*owners[index], true);
    }
    SDL_PauseAudioDevice(device, 0);
    return true;
}

bool Mixer::HasDevice()
{
    return device != 0;
}

void Mixer::Render(std::span<float> output) noexcept
{
    std::fill(output.begin(), output.end(), 0.0f);
    AdvanceAll(output.data(), static_cast<int>(output.size() / AudioChannels));
    const float volume = masterVolume;
    for (float& sample : output)
        sample = Limit(sample * volume);
}

AudioCapture::AudioCapture()
{
    capture = this;
}

AudioCapture::~AudioCapture()
{
    capture = nullptr;
}

} // namespace Orvel
