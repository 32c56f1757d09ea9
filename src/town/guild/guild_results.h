#pragma once

#include "view/properties.h"

namespace Orvel::Guild {

/// What the information dialog hands back when the join failed because the player is in a guild already.
class PopGuildAlreadyJoinedProperties final : public Properties {};

/// What a guild dialog hands back when it found that the player is no longer in the guild.
class PopGuildPurgedProperties final : public Properties {};

/// What the leave dialog hands back.
class PopGuildLeaveProperties final : public Properties {
public:
    BAG_ENTRY(bool, IsLeaved, "KeyIsLeaved")
};

} // namespace Orvel::Guild
