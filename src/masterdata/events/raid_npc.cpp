/*
 * Registers the tables of the computer-controlled opponents, one for each row type in the header.
 */
#include "masterdata/events/raid_npc.h"

#include "masterdata/table_registry.h"

namespace Orvel {

MASTER_TABLE(RaidNpc);
MASTER_TABLE(RaidNpcDeck);
MASTER_TABLE(RaidNpcLevelCorrection);
MASTER_TABLE(RaidNpcLevelCorrectionGroup);
MASTER_TABLE(RaidNpcSkill);
MASTER_TABLE(RaidNpcSkillGroup);
MASTER_TABLE(RaidNpcUnit);

} // namespace Orvel
