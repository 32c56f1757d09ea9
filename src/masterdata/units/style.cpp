/*
 * Decides which costumes and hair styles are released, asking ServerDateTime about their start,
 * and which raid bonuses a costume theme earns in the events now running.
 */
#include "masterdata/units/style.h"

#include "base/containers/collections.h"
#include "core/system/server_date_time.h"
#include "masterdata/events/costume_bonus.h"
#include "masterdata/events/game_event.h"
#include "masterdata/table_registry.h"

namespace Orvel {

MASTER_TABLE(Costume);
MASTER_TABLE(CostumeTheme);
MASTER_TABLE(CostumePartExchange);
MASTER_TABLE(Hair);

bool CostumeData::IsValid() const
{
    return ServerDateTime::IsValidStartAt(StartAt);
}

Rows<CostumeData> CostumeThemeData::Costumes() const
{
    Rows<CostumeData> released = costumes.Where(&CostumeData::ThemeId, Id);
    // Erases from a local copy, so the cached rows keep the unreleased costumes and each one
    // appears once its start has come.
    std::erase_if(released, [](const Row<CostumeData>& costume) { return !costume->IsValid(); });
    return released;
}

bool CostumeThemeData::AnyCostumes() const
{
    return !Costumes().empty();
}

Rows<RaidCostumeBonusGroupData> CostumeThemeData::GetOpenRaidBonusGroups() const
{
    Rows<RaidCostumeBonusGroupData> groups;
    Rows<IGameEvent> events;
    for (const auto& detail : Table<RaidCostumeBonusDetailData>().Where(&RaidCostumeBonusDetailData::ThemeId, Id)) {
        const auto group = Table<RaidCostumeBonusGroupData>().FirstOrDefaultWithErrorLog(detail->CostumeBonusGroupId);
        if (!group || group->RaidType == RaidType::regular_raid)
            continue;
        const Row<IGameEvent> event = ToGameEvent(group->RaidType, group->ToEventId());
        // Duplicates are judged by event, not by group: if two groups lead to the same running
        // event, only the first one found is returned. The events list exists just for this check.
        if (event && !Contains(events, event) && event->IsWithinPeriod()) {
            events.push_back(event);
            groups.push_back(group);
        }
    }
    return groups;
}

bool HairData::IsValid() const
{
    return ServerDateTime::IsValidStartAt(StartAt);
}

} // namespace Orvel
