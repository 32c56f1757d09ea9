#pragma once

#include "engine/scene/lifetime.h"

namespace Orvel {

/// What a frame counts for at most towards the time that the screen has been seen. A frame that takes long, as one that
/// loads, decodes or captures the screen may on a slow or busy device, shows the player nothing new meanwhile.
inline constexpr double LongestFrameSeen = 0.25;

/// After the screen has been seen for that long: real time, of which each frame counts for at most `LongestFrameSeen`.
/// It is the clock of a wait that holds the player's taps, or lets them through: the game's own clock slows down with
/// the frames once they are longer than the longest step, and would hold them for many seconds on a busy device, while
/// real time would let through a tap made during one long frame at a screen that she never saw.
Subscription RunAfterSeen(Owner owner, double seconds, std::function<void()> callback);

} // namespace Orvel
