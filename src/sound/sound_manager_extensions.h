#pragma once

#include "sound/sound_manager.h"
#include "sound/sound_messages.h"

namespace Orvel {

/// What screens ask of the sound manager in the game's own terms.

// Cues of the sheet that ships with the application.
constexpr std::string_view MaintenanceRandomName = "ALL_Maintenance_voice";
constexpr std::string_view EarphonesRandomVoiceName = "ALL_Earphones_voice";
constexpr std::string_view EarphonesCharacterVoiceName = "{0}_chara_0015";

/// Plays the music of that resource name. The defaults are those of an ordinary screen.
int PlayBGMFromResource(const Handle<SoundManager>& manager, const std::string& fileName, int index = 0,
                        int channel = 0, float delay = 0, float fadeInTime = 0.5f, float fadeOutTime = 0.5f,
                        float startTime = 0, float endTime = 0, bool isRepeat = false);

/// Publishes it as an `ISoundMessage`.
void WithPublishMessage(const Handle<SoundManager>& manager, const ISoundMessage& message);
/// From now on, each jump of a repeating music publishes a `RepeatedBgmMessage`.
void SetRepeatedBgmMessage(const Handle<SoundManager>& manager);

/// From now on, the manager opens the downloaded files.
void SetDlcBasePath(const Handle<SoundManager>& manager);
/// The wave banks of the content whose paths begin with that of a voice cue sheet, but for the sheet's own.
std::vector<std::string> GetAttachAwbPaths(const std::string& file);

/// At the voice volume of this moment, muted or not.
void PlayBuiltinVoice(const Handle<SoundManager>& manager, std::string_view clipName);
/// Also fades out the music.
void PlayVoiceMaintenance(const Handle<SoundManager>& manager);
/// Character 0 is any member.
void PlayVoiceEarphones(const Handle<SoundManager>& manager, int characterId);
bool IsPlayingBuiltinVoice(const Handle<SoundManager>& manager);
void StopBuiltinVoice(const Handle<SoundManager>& manager);

} // namespace Orvel
