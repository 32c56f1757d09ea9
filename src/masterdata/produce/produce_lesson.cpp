#include "masterdata/produce/produce_lesson.h"

#include "core/system/server_date_time.h"
#include "masterdata/table_registry.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/player/produce_entity.h"

namespace Orvel {

MASTER_TABLE(ProduceLessonArea);
MASTER_TABLE(ProduceLessonStage);
MASTER_TABLE(ProduceLessonStageCostume);

namespace {

std::optional<int> PlayerRank()
{
    const auto player = EntityRepository::GetOrNull<PlayerEntity>();
    return player ? std::optional(player->Player->rank) : std::nullopt;
}

} // namespace

bool ProduceLessonAreaData::IsStarted() const
{
    return ServerDateTime::IsValidStartAt(StartAt);
}

bool ProduceLessonAreaData::IsUnlocked() const
{
    const auto rank = PlayerRank();
    return rank && *rank >= MinRequiredRank;
}

Row<ProduceLessonAreaData> ProduceLessonStageData::LessonArea() const
{
    return lessonArea.Lookup(AreaId);
}

int ProduceLessonStageData::ClearedMaxLessonStageNumber()
{
    return EntityRepository::Get<ProduceEntity>()->LessonStage->ClearedMaxLessonStageNumber();
}

bool ProduceLessonStageData::IsStarted() const
{
    const auto area = LessonArea();
    return area && area->IsStarted();
}

bool ProduceLessonStageData::IsUnlocked() const
{
    if (ClearedMaxLessonStageNumber() + 1 < Number)
        return false;
    const auto area = LessonArea();
    return area && area->IsUnlocked();
}

} // namespace Orvel
