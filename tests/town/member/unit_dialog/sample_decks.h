#pragma once

#include "network/entities/units/deck_entity.h"
#include "network/entity_repository.h"
#include "network/models/deck/deck.h"

namespace Orvel {

/// The sample produce deck, which has units 202 to 206 in front, with these units in its support team. The sample
/// player's rank opens no support positions of her own.
inline Ref<Deck> ProduceDeckWithSupport(const std::vector<int>& supportUnitIds)
{
    const auto record = EntityRepository::Get<DeckEntity>()->ProduceDeck()->Clone().As<DeckPlayerDeck>();
    int position = DeckConstants::MaxMainDeckSize;
    for (const int unitId : supportUnitIds) {
        const auto support = New<DeckPlayerDeckUnit>();
        support->deck_number = record->deck_number;
        support->position = ++position;
        support->unit_id = unitId;
        record->player_deck_units.push_back(support);
    }
    return New<Deck>(record);
}

} // namespace Orvel
