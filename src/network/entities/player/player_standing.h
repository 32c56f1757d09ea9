#pragma once

#include "base/ref.h"
#include "masterdata/events/game_mode.h"
#include "masterdata/tables/shop/vip.h"

namespace Orvel {

class Deck;

// What the player's present level and decks give, as the entities have them.

inline namespace VipBonusTypeExtensions {

/// At the player's present VIP level.
int TotalBonusValue(VipBonusType type);

} // namespace VipBonusTypeExtensions

inline namespace GameModeExtensions {

/// The deck that the player has assigned to the mode. None while the mode is locked.
Ref<Deck> PlayerDeck(GameMode mode);

} // namespace GameModeExtensions

} // namespace Orvel
