/*
 * Applies the rank, VIP level, decks and start date that the entities hold to the rules in the
 * master data. Each call reads the entities afresh, so a change of rank counts from the next call.
 */
#include "network/entities/player/player_standing.h"

#include "masterdata/units/character.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/units/deck_entity.h"

namespace Orvel {

namespace {

int PlayerRank()
{
    return EntityRepository::Get<PlayerEntity>()->Player->rank;
}

} // namespace

bool IsLocked(PlayerRankBonusType type)
{
    return IsLocked(type, PlayerRank());
}

bool IsLocked(GameMode mode)
{
    return IsLocked(mode, PlayerRank());
}

int TotalBonusValue(VipBonusType type)
{
    return TotalBonusValue(type, EntityRepository::Get<PlayerEntity>()->Player->VipLevel());
}

Ref<Deck> PlayerDeck(GameMode mode)
{
    if (IsLocked(mode))
        return nullptr;
    const auto decks = EntityRepository::GetOrNull<DeckEntity>();
    return decks ? decks->GetDeck(mode) : nullptr;
}

bool IsBrowseForSelfPlayer(const CharacterData& member)
{
    const auto player = EntityRepository::GetOrNull<PlayerEntity>();
    // Without a player entity, the default date stands in for the start date.
    return member.IsBrowse(player ? player->StartAt : DateTimeOffset());
}

bool IsOgValid(const CharacterData& member)
{
    return member.IsOgReleased() && IsBrowseForSelfPlayer(member);
}

} // namespace Orvel
