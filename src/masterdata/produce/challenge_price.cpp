/*
 * Registers the five tables of challenge prices; reading a table that has no MASTER_TABLE throws a
 * logic_error.
 */
#include "masterdata/produce/challenge_price.h"

#include "masterdata/table_registry.h"

namespace Orvel {

MASTER_TABLE(ProduceBossChallengeRequiredCoin);
MASTER_TABLE(ProduceBulkBattleRequiredCoin);
MASTER_TABLE(ProduceLessonStageChallengeRequiredCoin);
MASTER_TABLE(PvpRecoverChallengeCount);
MASTER_TABLE(PvpExRecoverChallengeCount);

} // namespace Orvel
