#pragma once

#include "masterdata/tables/media/sound_types.h"

namespace Orvel {

inline namespace SeTypeExtensions {

/// The cue of a sound effect. Empty before the master data is loaded.
std::string GetName(SeType type);
std::string ToCueName(SeType type);

/// Answers the channel used, or -1. The channel -1 is whichever is free.
int Play(SeType type, int channel = -1, bool loop = false);

/// Fades out whatever plays on the channel.
void Stop(SeType type, int channel);

} // namespace SeTypeExtensions

} // namespace Orvel
