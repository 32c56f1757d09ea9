#pragma once

#include "masterdata/units/voice_extensions.h"

namespace Orvel {

/// One of the avatar's own lines, or of those of the member's that the player has collected.
std::string GetTapAvatarVoiceCueName(int avatarId, VoicePlayType playType);

} // namespace Orvel
