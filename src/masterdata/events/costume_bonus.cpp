/*
 * Traces a costume bonus group back to the event it applies to, so that the event's period and
 * name can be read. A missing event counts as not open and has an empty name.
 */
#include "masterdata/events/costume_bonus.h"

#include "masterdata/events/ranking_event.h"
#include "masterdata/table_registry.h"

namespace Orvel {

MASTER_TABLE(RaidCostumeBonusDetail);
MASTER_TABLE(RaidCostumeBonusGroup);

int RaidCostumeBonusGroupData::ToEventId() const
{
    // Before `::` the name means the type, not the field. For a ranking event, `TargetId` 12 is
    // term 12, and if that term's `RankingEventId` is 3, the result is 3. Other raids return 12
    // itself.
    if (RaidType != RaidType::ranking_event)
        return TargetId;
    const Row<RaidRankingEventTermData> term = Table<RaidRankingEventTermData>().FirstOrDefaultWithErrorLog(TargetId);
    return term ? term->RankingEventId : 0;
}

Row<IGameEvent> RaidCostumeBonusGroupData::ToGameEvent() const
{
    return Orvel::ToGameEvent(RaidType, ToEventId());
}

bool RaidCostumeBonusGroupData::IsRaidWithinOpenPeriod() const
{
    const Row<IGameEvent> event = ToGameEvent();
    return event && event->IsWithinPeriod();
}

std::string RaidCostumeBonusGroupData::GetRaidName() const
{
    const Row<IGameEvent> event = ToGameEvent();
    return event ? event->NameOneliner() : std::string();
}

} // namespace Orvel
