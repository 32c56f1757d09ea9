#pragma once

#include "tools/standin/handler.h"

namespace Orvel::StandIn {

/// What remaking pieces worth `fromGrades` points brings: on the game's Fridays (the day turning at five in the
/// morning) the sample's weekday campaign adds a fifth, worked out in single precision and cut down as the client shows
/// it.
int64_t RemakePoints(const Call& call, int64_t fromGrades);

} // namespace Orvel::StandIn
