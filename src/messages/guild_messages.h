#pragma once

#include "base/ref.h"

namespace Orvel {

struct FlowerStandEntity;
struct GuildJoinResponse;

/// The player joined or left a guild, or its information changed.
struct UpdateGuildEntityMessage {};

struct UpdateGuildRaidEntity {};

/// Participation in the guild war changed.
struct UpdateGvgParticipant {};

struct UpdateGroupLinksEntity {};

struct UpdateFlowerStandEntityMessage {};

struct AddFlowerStandMessage {
    Ref<FlowerStandEntity> FlowerStand;
};

struct UpdateFlowerStandMessage {
    Ref<FlowerStandEntity> FlowerStand;
};

/// On the town's broker: the player has joined a guild, or has asked to.
struct GuildJoinResponseMessage {
    Ref<GuildJoinResponse> Response;
};

/// On the town's broker: the player has founded a guild.
struct GuildCreateResponseMessage {};

/// On the town's broker: the player has left the guild.
struct GuildLeaveResponseMessage {};

/// On the town's broker: a member was removed, or a role changed; the member lists are to be read again.
struct UpdateGuildMembersMessage {};

/// On the town's broker: a join request was accepted or rejected.
struct UpdateJoinRequestListMessage {};

} // namespace Orvel
