#pragma once

#include "masterdata/units/se_type_extensions.h"

namespace Orvel {

/// Answers the channel used, or -1. The channel -1 is whichever is free.
int PlaySe(SeType type, int channel = -1, bool loop = false);

/// Fades out whatever plays on the channel.
void StopSe(SeType type, int channel);

} // namespace Orvel
