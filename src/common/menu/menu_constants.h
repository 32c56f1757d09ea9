#pragma once

#include "masterdata/tables/media/sound_types.h"

namespace Orvel {

namespace GlobalMenuConstants {

/// What the home buttons of other screens play.
inline constexpr SeType HomeButtonSeType = SeType::Select;

} // namespace GlobalMenuConstants

} // namespace Orvel
