#pragma once

#include "common/arguments/battle_properties.h"

namespace Orvel {

class PushedView;
struct PopGameEventCorpsChoiceProperties;

/// Opens "TownGameEventLiveResultLayer" for the battle that a screen above has just come back with. The result answers
/// with its own arguments, a `GameEventLiveResultProperties`, when it closes.
PushedView OpenResult(const PopGameEventCorpsChoiceProperties& popProperties);
/// The quest's name is the right-hand side's.
PushedView OpenResult(const PopRaidBattleProperties& popProperties);
PushedView OpenResult(Ref<IGameEventBattleResponse> response, std::string overridePlayerName,
                      Ref<IOtherPlayerProfile> overridePlayerProfile, std::string questName,
                      ThumbnailOverrides overrideThumbnailInfo);

} // namespace Orvel
