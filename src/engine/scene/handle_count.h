#pragma once

#include "engine/scene/handle.h"

namespace Orvel {

/// How many handles refer to `object`, its own parts' included. Main thread only.
int32_t HandleCount(const Object& object);

} // namespace Orvel
