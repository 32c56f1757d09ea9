/*
 * Registers the tower tables and works out what a row's own columns don't say: whether a tower is
 * running, its zone, the stage to clear first and a reward's size at a level.
 */
#include "masterdata/events/tower.h"

#include "core/system/server_date_time.h"
#include "masterdata/table_registry.h"

namespace Orvel {

MASTER_TABLE(Tower);
MASTER_TABLE(TowerChallengeCountBuySetting);
MASTER_TABLE(TowerLevelCorrection);
MASTER_TABLE(TowerLevelCorrectionGroup);
MASTER_TABLE(TowerStage);
MASTER_TABLE(TowerStageRewardDetail);
MASTER_TABLE(TowerStageRewardGroup);

bool TowerData::IsWithinPeriod() const
{
    return ServerDateTime::IsValidWith(StartAt, EndAt);
}

GameEventTimeZone TowerData::OfCurrentZone(bool isProhibitedPeriod, RaidMode raidMode) const
{
    return SoloZone(isProhibitedPeriod, raidMode);
}

Row<ITowerQuestSetting> TowerStageData::ChallengeConditionClearStageData() const
{
    // An id that matches no stage gives an empty row.
    return requiredStage.Get(
        [this] { return Table<TowerStageData>().FirstOrDefault(ChallengeConditionClearedStageId); });
}

int TowerStageRewardDetailData::CorrectedItemQuantity(int correctionGroupId, int promotionLevel) const
{
    // Rows without the flag ignore both arguments.
    if (!IsLevelCorrectApplied)
        return ItemQuantity;
    return QuantityAtLevel(RaidType::tower, correctionGroupId, promotionLevel);
}

} // namespace Orvel
