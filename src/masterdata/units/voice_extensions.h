#pragma once

#include "masterdata/units/voice.h"

namespace Orvel {

/// Chooses what a member says; `sound/voice_playback.h` has it played.

constexpr int NoVoiceChannel = -1;

/// A line, ready for the sound manager.
struct VoiceCue {
    std::string file;
    std::string cueName;
};

/// The id is tried as a member's and then as an avatar's, for the file and for the cue separately.
std::optional<VoiceCue> ChooseVoice(VoicePlayType playType, int characterOrAvatarId, const VoiceArgs& args = {});

/// At login, a greeting of the season goes before all others.
std::optional<VoiceCue> ChooseHomeVoice(int avatarId, bool isLogin);

Row<VoiceSettingData> GetCharacterVoiceSetting(int characterId);
Row<VoiceSettingData> GetAvatarVoiceSetting(int avatarId);

// These are empty where there is nothing to play.
/// The sheet that `ChooseVoice` takes a line of that id from.
std::string GetVoiceFileName(int characterOrAvatarId);
std::string GetCharacterVoiceFileName(int characterId);
std::string GetAvatarVoiceFileName(int avatarId);
std::string GetVoiceCueName(int voiceSettingId, VoicePlayType playType, const VoiceArgs& args = {});
std::string GetCharacterVoiceCueName(int characterId, VoicePlayType playType, const VoiceArgs& args = {});
std::string GetAvatarVoiceCueName(int avatarId, VoicePlayType playType, const VoiceArgs& args = {});

/// The voice set of the member who wears the avatar, main or sub.
Row<VoiceSettingData> GetWearerVoiceSetting(int avatarId);

} // namespace Orvel
