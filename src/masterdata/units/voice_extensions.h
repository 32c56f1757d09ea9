#pragma once

#include "masterdata/units/voice.h"

namespace Orvel {

/// Chooses what a member says, and has it played. Playing answers the channel used, or `NoVoiceChannel`.
inline namespace VoiceExtensions {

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

int PlayCue(const std::optional<VoiceCue>& cue);
int Play(VoicePlayType playType, int characterOrAvatarId, const VoiceArgs& args = {});

/// For one of the speakers, at random.
int Play(VoicePlayType playType, const std::vector<int>& characterOrAvatarIds, const VoiceArgs& args = {});

int PlayHome(int avatarId, bool isLogin);
void Stop(int channel, float fadeSeconds);

Row<VoiceSettingData> GetCharacterVoiceSetting(int characterId);
Row<VoiceSettingData> GetAvatarVoiceSetting(int avatarId);

// These are empty where there is nothing to play.
std::string GetCharacterVoiceFileName(int characterId);
std::string GetAvatarVoiceFileName(int avatarId);
std::string GetVoiceCueName(int voiceSettingId, VoicePlayType playType, const VoiceArgs& args = {});
std::string GetCharacterVoiceCueName(int characterId, VoicePlayType playType, const VoiceArgs& args = {});
std::string GetAvatarVoiceCueName(int avatarId, VoicePlayType playType, const VoiceArgs& args = {});

/// One of the avatar's own lines, or of those of the member's that the player has collected.
std::string GetTapAvatarVoiceCueName(int avatarId, VoicePlayType playType);

} // namespace VoiceExtensions

} // namespace Orvel
