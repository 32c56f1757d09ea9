#pragma once

#include "engine/timeline/timeline_asset.h"

namespace Orvel {

/// Moves a virtual camera along its dolly path, clip by clip.
class TrackedDollyControlTrack final : public Track {};

} // namespace Orvel
