#pragma once

#include "masterdata/tables/media/sound_types.h"

namespace Orvel {

/// The cue of a sound effect. Empty before the master data is loaded.
std::string GetName(SeType type);
std::string ToCueName(SeType type);

} // namespace Orvel
