#pragma once

#include "common/arguments/battle_properties.h"

namespace Orvel {

struct PopGameEventCorpsChoiceProperties;

/// Opens "TownGameEventLiveResultLayer" for the battle that a screen above has just come back with.

void OpenResult(const PopGameEventCorpsChoiceProperties& popProperties);
/// The quest's name is the right-hand side's.
void OpenResult(const PopRaidBattleProperties& popProperties);
void OpenResult(Ref<IGameEventBattleResponse> response, std::string overridePlayerName,
                Ref<IOtherPlayerProfile> overridePlayerProfile, std::string questName,
                ThumbnailOverrides overrideThumbnailInfo);

} // namespace Orvel
