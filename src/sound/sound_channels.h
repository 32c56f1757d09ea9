#pragma once

#include "base/numbers/numeric.h"
#include "base/time/date_time.h"
#include "engine/audio/audio_player.h"
#include "sound/sound_manager.h"

// What the three files of the sound manager share, and its callers need not see.

namespace Orvel {

/// How long a channel that is resumed takes to come back to its volume.
constexpr float ResumeFadeSeconds = 0.5f;

inline int ToMilliseconds(float seconds)
{
    return TruncateToInt(seconds * 1000);
}

struct SoundManager::BGMPlayer {
    void SetStatus(std::string file, int index, float control);
    void Stop(float time);

    Ref<AudioPlayer> player = New<AudioPlayer>();
    Playback playback;
    /// The full path and the cue that were last started. They outlast the music's own end, but not a stop.
    std::string nowFile;
    int nowIndex = -1;
    float controlValue = 0;
};

struct SoundManager::VoicePlayer {
    Ref<AudioPlayer> player = New<AudioPlayer>();
    Playback playback;
};

struct SoundManager::StackSeInfo {
    /// `Play` is about to be played, and `Wait` has been, and holds its clip until `endTime`.
    enum class State { Disable, Wait, Play };

    State state = State::Disable;
    std::string clip;
    int channel = AnyChannel;
    float delay = 0;
    bool isLoop = false;
    DateTime endTime;
};

} // namespace Orvel
