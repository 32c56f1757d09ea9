#pragma once

#include "base/ref.h"
#include "masterdata/events/game_mode.h"
#include "masterdata/tables/player/player_ranks.h"
#include "masterdata/tables/shop/vip.h"

namespace Orvel {

class Deck;

// What the player's present rank, VIP level and decks allow, as the entities have them.

inline namespace PlayerRankBonusTypeExtensions {

/// At the player's present rank.
bool IsLocked(PlayerRankBonusType type);

} // namespace PlayerRankBonusTypeExtensions

inline namespace VipBonusTypeExtensions {

/// At the player's present VIP level.
int TotalBonusValue(VipBonusType type);

} // namespace VipBonusTypeExtensions

inline namespace GameModeExtensions {

/// At the player's present rank.
bool IsLocked(GameMode mode);

/// The deck that the player has assigned to the mode. None while the mode is locked.
Ref<Deck> PlayerDeck(GameMode mode);

} // namespace GameModeExtensions

} // namespace Orvel
