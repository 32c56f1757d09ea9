#pragma once

#include "base/ref.h"

// These go through the town's broker.

namespace Orvel {

struct GuildJoinResponse;

/// The player has joined a guild, or has asked to.
struct GuildJoinResponseMessage {
    Ref<GuildJoinResponse> Response;
};

} // namespace Orvel
