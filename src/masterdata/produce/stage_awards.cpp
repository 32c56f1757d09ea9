/*
 * Checks a stage order against an achievement's target range and against the lower limit for a
 * player's world. Normal and lesson stages share the path from world to world group to that
 * group's first limit row.
 */
#include "masterdata/produce/stage_awards.h"

#include "masterdata/table_registry.h"
#include "masterdata/tables/social/worlds.h"

namespace Orvel {

MASTER_TABLE(AchievementStage);
MASTER_TABLE(AchievementLessonStage);
MASTER_TABLE(LowerLimitStage);
MASTER_TABLE(LowerLimitLessonStage);
MASTER_TABLE(StageUpPass);

namespace {

template <class Limit>
Row<Limit> LowerLimitOfWorld(int worldId)
{
    const auto world = Table<WorldData>().FirstOrDefaultWithErrorLog(worldId);
    return world ? Table<Limit>().FirstWhere(&Limit::WorldGroupId, world->WorldGroupId) : nullptr;
}

} // namespace

bool IAchievementStage::IsTargetOrder(int order) const
{
    const int start = GetTargetStartOrder();
    const int end = GetTargetEndOrder();
    // A bound below 1 is open: start 0 and end 10 accept every order up to 10, with 10 included.
    return HasTargetOrder() && (start < 1 || start <= order) && (end < 1 || order <= end);
}

bool AchievementStageData::IsIgnoreTargetOrder(int currentWorldId, int order) const
{
    const auto limit = LowerLimitOfWorld<LowerLimitStageData>(currentWorldId);
    // The limit itself is not ignored: with 100, order 99 is and order 100 is not. Without a limit
    // row nothing is ignored.
    return limit && order < limit->LowerLimitStageOrder;
}

bool AchievementLessonStageData::IsIgnoreTargetOrder(int currentWorldId, int order) const
{
    const auto limit = LowerLimitOfWorld<LowerLimitLessonStageData>(currentWorldId);
    return limit && order < limit->LowerLimitLessonStageOrder;
}

} // namespace Orvel
