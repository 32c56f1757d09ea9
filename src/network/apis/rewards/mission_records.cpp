/*
 * Finishes mission records after they are read and answers questions about progress on a mission
 * pass. The OnAfterDeserialize methods derive date members from the server's text, so EndAt and
 * StartAt mean nothing before they have run. NextStep and NextPoint work from the steps and
 * total_point of the same campaign. ToInstantMissionEntity is the shared way for responses to
 * report achieved missions.
 */
#include "network/apis/rewards/mission_records.h"

#include "base/containers/collections.h"
#include "masterdata/tables/player/missions.h"
#include "network/api.h"
#include "network/entities/rewards/mission_entities.h"

namespace Orvel {

// Adds to what is already waiting, or makes the entity on first use, even for an empty list. The
// result is the argument itself, not a copy, so it lives no longer than the caller's vector.
const std::vector<Ref<MissionAchievedEntity>>&
ToInstantMissionEntity(const std::vector<Ref<MissionAchievedEntity>>& achievements)
{
    if (const auto entity = EntityRepository::GetOrNull<PlayerInstantMissionEntity>())
        entity->Add(achievements);
    else
        EntityRepository::Set(New<PlayerInstantMissionEntity>(achievements));
    return achievements;
}

void MissionListCampaign::OnAfterDeserialize()
{
    EndAt = ServerDateOrDefault(end_at);
}

void MissionListPickup::OnAfterDeserialize()
{
    EndAt = ServerDateOrDefault(end_at);
}

void MissionListUnitCampaign::OnAfterDeserialize()
{
    // gacha_end_at has no parsed counterpart and stays text.
    EndAt = ServerDateOrDefault(end_at);
}

void MissionListOpenedUnitCampaign::OnAfterDeserialize()
{
    EndAt = ServerDateOrDefault(end_at);
}

Row<UnitCampaignMissionScheduleData> MissionListOpenedUnitCampaign::Schedule() const
{
    return schedule.Lookup(schedule_id);
}

void MissionListOpenedCampaign::OnAfterDeserialize()
{
    EndAt = ServerDateOrDefault(end_at);
}

void MissionPassCampaign::OnAfterDeserialize()
{
    StartAt = ServerDateOrDefault(start_at);
    EndAt = ServerDateOrDefault(end_at);
}

Ref<MissionPassStep> MissionPassCampaign::NextStep() const
{
    // A step at exactly total_point counts as reached. With steps at 100, 200 and 300 and 200
    // points, the next step is 300 and NextPoint gives 100. MinBy finds the nearest, so the steps
    // may come in any order.
    const auto ahead = Where(steps, [this](const auto& step) { return step->total_point > total_point; });
    return MinBy(ahead, &MissionPassStep::total_point);
}

int MissionPassCampaign::NextPoint() const
{
    const auto next = NextStep();
    return next ? next->total_point - total_point : 0;
}

void MissionPassCampaignBadge::OnAfterDeserialize()
{
    EndAt = ServerDateOrDefault(end_at);
}

} // namespace Orvel
