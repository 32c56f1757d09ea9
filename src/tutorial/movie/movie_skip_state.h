#pragma once

#include "base/enum.h"

namespace Orvel {

/// The player's answer, once in each world, to whether the tutorials' movies are to be played from now on.
NAMED_ENUM(MovieSkipState, None = 0, Skip = 1, Play = 2);

namespace MovieSkipStates {

/// `None` until the player has been asked in the current world.
MovieSkipState Current();
void SetCurrent(MovieSkipState state);

} // namespace MovieSkipStates

} // namespace Orvel
