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

} // namespace Orvel
