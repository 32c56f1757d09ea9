#pragma once

#include "masterdata/units/voice_extensions.h"

namespace Orvel {

/// Has the chosen lines played. Each answers the channel used, or `NoVoiceChannel`.
inline namespace VoiceExtensions {

int PlayCue(const std::optional<VoiceCue>& cue);
int Play(VoicePlayType playType, int characterOrAvatarId, const VoiceArgs& args = {});

/// For one of the speakers, at random.
int Play(VoicePlayType playType, const std::vector<int>& characterOrAvatarIds, const VoiceArgs& args = {});

int PlayHome(int avatarId, bool isLogin);
void Stop(int channel, float fadeSeconds);

} // namespace VoiceExtensions

} // namespace Orvel
