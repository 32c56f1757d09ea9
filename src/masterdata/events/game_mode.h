#pragma once

#include "base/enum.h"
#include "base/ref.h"

namespace Orvel {

/// What a deck is assigned to, or a battle is fought in.
NAMED_ENUM(GameMode, stage = 1, boss, pvp_attack, pvp_defense, lesson, guild_raid, raid, pvp, gvg);

bool IsPvp(GameMode mode);

/// Whether that rank is below the one that unlocks the mode. Stages and bosses are never locked.
bool IsLocked(GameMode mode, int playerRank);

std::string ToName(GameMode mode);
std::string ToLimitedBonusName(GameMode mode);

} // namespace Orvel
