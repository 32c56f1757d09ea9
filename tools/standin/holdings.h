#pragma once

#include "masterdata/item_type.h"
#include "tools/standin/handler.h"

namespace Orvel::StandIn {

/// Adds to what the player holds of an item, or takes from it, and answers the entry for `updated_items`.
///
/// Currencies, consumable items, medals and the fragments of equipment, cards and avatars are kept in the player's
/// documents, and taking more than there is refuses the call. A memoria is a card held once or not at all: one given
/// that is held already changes nothing, one that is not comes at level 1. Of any other kind the player is taken to
/// have held none. `coin` means the free ones.
JsonValue ChangeHolding(Call& call, ItemType type, int id, int64_t change);

/// What the player holds of an item, changing nothing. `coin` means the free ones.
int64_t Holding(Call& call, ItemType type, int id);

/// `ChangeHolding` for each `{type, id, quantity}` of an array.
JsonValue::Array GiveItems(Call& call, const JsonValue& items);

} // namespace Orvel::StandIn
