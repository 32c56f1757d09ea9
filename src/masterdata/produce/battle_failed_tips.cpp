/*
 * Registers the table of battle tips, so that it can be read.
 */
#include "masterdata/produce/battle_failed_tips.h"

#include "masterdata/table_registry.h"

namespace Orvel {

MASTER_TABLE(BattleFailedTips);

} // namespace Orvel
