#pragma once

#include "engine/audio/audio_player.h"
#include "engine/scene/component.h"

namespace Orvel {

/// Plays the cues of a sheet that ships with the application, and so needs no download.
class SoundSource : public Component {
public:
    /// The sheet's path among the built-in assets. It is read when first played.
    void SetCueSheet(std::string path);
    const std::string& CueName() const { return cueName; }
    void SetCueName(std::string name) { cueName = std::move(name); }
    /// For the sounds played from now on.
    void SetVolume(float volume) { player.SetVolume(volume); }

    /// A missing sheet or cue is a warning.
    void Play();
    void Stop() { player.StopAtOnce(); }
    AudioStatus Status() const { return player.Status(); }

    void OnAppPause(bool paused) override { player.SetPaused(paused); }

private:
    std::string cueSheet;
    std::string cueName;
    FIELDS(cueSheet, cueName)

    Ref<CueSheet> sheet;
    AudioPlayer player;
};

} // namespace Orvel
