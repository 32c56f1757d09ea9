/*
 * Shared shortcuts for the unit tests: they fetch the cached entities, list a deck's ids and build
 * deck records by hand.
 */
#pragma once

#include "base/containers/collections.h"
#include "base/json/json.h"
#include "network/entities/units/deck_assignment_entity.h"
#include "network/entities/units/deck_entity.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/models/deck/deck.h"

#include <gtest/gtest.h>

namespace Orvel {

// Looks the entity up on every call, so a test sees the current one even after a reply has
// replaced it.
inline Ref<DeckEntity> CachedDecks()
{
    return EntityRepository::Get<DeckEntity>();
}

inline Ref<PlayerUnitEntity> CachedUnits()
{
    return EntityRepository::Get<PlayerUnitEntity>();
}

// One id per slot in slot order, 0 for an empty one.
inline std::vector<int> UnitIdsOf(const BasePlayerDeck& deck)
{
    return Select(deck.Units(), &IDeckUnit::UnitId);
}

inline std::vector<int> CardIdsOf(const BasePlayerDeck& deck)
{
    return Select(deck.Units(), &IDeckUnit::SubUnitMemoriaId);
}

/// Deck 1, with these members, cards and skills from position 1 on.
inline Ref<DeckPlayerDeck> MakeDeck(const std::vector<int>& unitIds, const std::vector<int>& cardIds = {},
                                    const std::vector<int64_t>& skillIds = {})
{
    const auto deck = New<DeckPlayerDeck>();
    deck->deck_number = 1;
    // The members decide the number of slots: missing cards become 0, surplus cards are ignored.
    for (int i = 0; i < Count(unitIds); ++i) {
        const auto& slot = deck->player_deck_units.emplace_back(New<DeckPlayerDeckUnit>());
        slot->deck_number = 1;
        slot->position = i + 1;
        slot->unit_id = unitIds[i];
        slot->sub_unit_memoria_id = AtOrDefault(cardIds, i);
    }
    // Skills have slots of their own, so their number need not match that of the members; without
    // ids there are none.
    for (int i = 0; i < Count(skillIds); ++i) {
        const auto& slot = deck->player_deck_skills.emplace_back(New<DeckPlayerDeckSkill>());
        slot->position = i + 1;
        slot->battle_skill_id = skillIds[i];
    }
    return deck;
}

} // namespace Orvel
