#pragma once

#include "base/ref.h"

namespace Orvel {

struct FlowerStandEntity;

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

} // namespace Orvel
