#pragma once

#include "base/ref.h"
#include "masterdata/events/game_mode.h"
#include "masterdata/tables/player/player_ranks.h"
#include "masterdata/tables/shop/vip.h"

namespace Orvel {

class Deck;
struct CharacterData;

// What the player's present rank, VIP level and decks allow, as the entities have them.

/// At the player's present rank.
bool IsLocked(PlayerRankBonusType type);

/// At the player's present VIP level.
int TotalBonusValue(VipBonusType type);

/// At the player's present rank.
bool IsLocked(GameMode mode);

/// The deck that the player has assigned to the mode. None while the mode is locked.
Ref<Deck> PlayerDeck(GameMode mode);

/// A graduate is shown only to a player who started before she left.
bool IsBrowseForSelfPlayer(const CharacterData& member);
/// An original member who is released and whom the player may browse.
bool IsOgValid(const CharacterData& member);

} // namespace Orvel
