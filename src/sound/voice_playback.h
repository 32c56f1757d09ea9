#pragma once

#include "masterdata/units/voice_extensions.h"

namespace Orvel {

/// Has the chosen lines played. Each answers the channel used, or `NoVoiceChannel`.

int PlayCue(const std::optional<VoiceCue>& cue);
int PlayVoice(VoicePlayType playType, int characterOrAvatarId, const VoiceArgs& args = {});

/// For one of the speakers, at random.
int PlayVoice(VoicePlayType playType, const std::vector<int>& characterOrAvatarIds, const VoiceArgs& args = {});

int PlayHome(int avatarId, bool isLogin);
void StopVoice(int channel, float fadeSeconds);

} // namespace Orvel
