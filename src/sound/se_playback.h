#pragma once

#include "masterdata/units/se_type_extensions.h"

namespace Orvel {

inline namespace SeTypeExtensions {

/// Answers the channel used, or -1. The channel -1 is whichever is free.
int Play(SeType type, int channel = -1, bool loop = false);

/// Fades out whatever plays on the channel.
void Stop(SeType type, int channel);

} // namespace SeTypeExtensions

} // namespace Orvel
