/*
 * Registers the tables for opponents, their decks and deck membership.
 */
#include "masterdata/produce/produce_npc.h"

#include "masterdata/table_registry.h"

namespace Orvel {

MASTER_TABLE(ProduceNpc);
MASTER_TABLE(ProduceNpcDeck);
MASTER_TABLE(ProduceNpcUnit);

} // namespace Orvel
