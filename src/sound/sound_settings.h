#pragma once

#include "base/enum.h"

#include <string_view>

namespace Orvel {

NAMED_ENUM(SoundType, Bgm, Se, Voice);

/// The volume of each kind of sound: a main volume, which the player chooses and which is stored, times a sub volume,
/// which a screen sets for a while. Whole volumes run from `MinVolume` to `MaxVolume`, factors from 0 to 1.
class SoundSettings {
public:
    static constexpr int DefaultVolume = 100;
    static constexpr int MinVolume = 0;
    static constexpr int MaxVolume = 100;

    /// Reads the stored main volumes.
    void Initialize();

    void SetMainVolume(SoundType type, int volume);
    int GetMainVolume(SoundType type) const;
    void SetSubVolume(SoundType type, int volume);
    /// Changes the main volume without storing it.
    void ApplyMainVolume(SoundType type, int volume);

    static int GetMainVolumeFromPrefs(SoundType type);
    static std::string_view GetKey(SoundType type);

    float BgmMasterVolume() const { return MainBgmVolume * SubBgmVolume; }
    float SeMasterVolume() const { return MainSeVolume * SubSeVolume; }
    float VoiceMasterVolume() const { return MainVoiceVolume * SubVoiceVolume; }

    void UnsetUpdated() { IsUpdatedVolume = false; }

    /// A volume has changed since the manager last applied them.
    bool IsUpdatedVolume = false;
    float MainBgmVolume = 1;
    float MainSeVolume = 1;
    float MainVoiceVolume = 1;
    float SubBgmVolume = 1;
    float SubSeVolume = 1;
    float SubVoiceVolume = 1;
};

} // namespace Orvel
