#pragma once

#include "engine/audio/cue_sheet.h"
#include "engine/audio/mixer.h"

namespace Orvel {

/// Plays cues one after another: starting one fades out those before it. Settings apply to the sounds started later,
/// and reach those that sound only with an update. Its sounds are cut when it goes.
class AudioPlayer {
public:
    AudioPlayer() = default;
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;
    ~AudioPlayer();

    /// That of the sound last started.
    AudioStatus Status() const;
    /// Preparing or playing.
    bool IsActive() const;

    void SetCue(const Ref<CueSheet>& sheet, int32_t id);
    void SetCue(const Ref<CueSheet>& sheet, std::string_view name);

    void SetFadeInTime(int milliseconds) { fadeInMilliseconds = milliseconds; }
    void SetFadeOutTime(int milliseconds) { fadeOutMilliseconds = milliseconds; }
    void SetStartTime(int64_t milliseconds) { startMilliseconds = milliseconds; }
    /// A cue that loops by itself does so regardless.
    void SetLoop(bool value) { loops = value; }
    void SetVolume(float value) { volume = value; }
    float Volume() const { return volume; }
    /// From 0 to 1: how far the cue has faded over to its blend wave.
    void SetControl(float value) { control = value; }

    void Update(const Playback& playback) const;
    void UpdateAll() const;

    /// Without a cue, or without its wave, the status is `Error`.
    Playback Start();
    /// As `Start`, but the sound waits for `ResumeAll`.
    Playback Prepare();

    /// Resuming leaves a prepared sound waiting. Sounds on their way out are left to fade.
    void SetPaused(bool paused);
    void ResumeAll();

    /// Over the fade-out time.
    void Stop();
    void StopAtOnce();

private:
    void Select(const Ref<CueSheet>& sheet, const Cue* cue);
    Playback Begin(bool isPrepared);

    /// It shares the cue's waves, so that the sheet can go meanwhile.
    struct Selection {
        std::vector<Ref<Waveform>> variants;
        Ref<Waveform> blendWave;
        bool loops = false;
    } selection;

    /// Oldest first.
    std::vector<Playback> playbacks;
    Playback prepared;
    int fadeInMilliseconds = 0;
    int fadeOutMilliseconds = 0;
    int64_t startMilliseconds = 0;
    bool loops = false;
    float volume = 1;
    float control = 0;
};

} // namespace Orvel
