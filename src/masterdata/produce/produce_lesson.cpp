/*
 * Decides when lesson areas and their stages open, with a stage taking its date and rank
 * conditions from its area.
 */
#include "masterdata/produce/produce_lesson.h"

#include "core/system/server_date_time.h"
#include "masterdata/table_registry.h"

namespace Orvel {

MASTER_TABLE(ProduceLessonArea);
MASTER_TABLE(ProduceLessonStage);
MASTER_TABLE(ProduceLessonStageCostume);

bool ProduceLessonAreaData::IsStarted() const
{
    return ServerDateTime::IsValidStartAt(StartAt);
}

// An unknown rank keeps the area locked, even when `MinRequiredRank` is 0.
bool ProduceLessonAreaData::IsUnlocked(const ProduceProgress& progress) const
{
    return progress.PlayerRank && *progress.PlayerRank >= MinRequiredRank;
}

Row<ProduceLessonAreaData> ProduceLessonStageData::LessonArea() const
{
    return lessonArea.Lookup(AreaId);
}

bool ProduceLessonStageData::IsStarted() const
{
    // A stage whose area row is not found counts as not started.
    const auto area = LessonArea();
    return area && area->IsStarted();
}

bool ProduceLessonStageData::IsUnlocked(const ProduceProgress& progress) const
{
    // With 4 cleared, stage 5 passes this test and stage 6 does not. Unknown progress locks every
    // stage, the first included.
    const auto cleared = progress.ClearedMaxLessonStageNumber;
    if (!cleared || *cleared + 1 < Number)
        return false;
    const auto area = LessonArea();
    return area && area->IsUnlocked(progress);
}

} // namespace Orvel
