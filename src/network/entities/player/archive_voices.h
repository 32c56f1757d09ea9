#pragma once

#include "masterdata/units/voice_extensions.h"

namespace Orvel {

inline namespace VoiceExtensions {

/// One of the avatar's own lines, or of those of the member's that the player has collected.
std::string GetTapAvatarVoiceCueName(int avatarId, VoicePlayType playType);

} // namespace VoiceExtensions

} // namespace Orvel
