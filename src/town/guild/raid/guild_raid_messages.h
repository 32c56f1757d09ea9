#pragma once

#include "base/enum.h"
#include "network/apis/guild/guild_raid_records.h"

// What the guild raid screen and its widgets tell each other.

namespace Orvel::Guild {

/// What the raid screen shows: its top, the start animation of a challenge, or the replay of a battle.
NAMED_ENUM(GuildRaidDisplayMode, Top, Start, Battle);

/// The raid status is stale: the screen requests it again when it next resumes. Town broker.
struct GuildRaidStatusResumeUpdateMessage {};

/// Switches the raid stage to the camera of a display mode. Process-wide.
struct GuildRaidChangeCameraMessage {
    explicit GuildRaidChangeCameraMessage(GuildRaidDisplayMode mode) : Mode(mode) {}
    GuildRaidDisplayMode Mode{};
};

} // namespace Orvel::Guild

namespace Orvel::Guild {

/// The player starts a raid battle. Town broker.
struct GuildRaidBattleStartMessage {
    GuildRaidChallengeCountConsumeType ConsumeType{};
};

} // namespace Orvel::Guild
