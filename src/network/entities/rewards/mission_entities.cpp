/*
 * Keeps what the server has reported about achieved, growth and memoria missions, and answers
 * badge questions from it. Achievements enter through `Add`, which sorts them into lists by
 * category, raises a schedule flag for campaign and pickup ones, and publishes a message so that
 * screens can refresh. Growth missions are held by id and judged through `StateOf`, which reads
 * the same records back from the repository. Memoria missions are no more than a set of received
 * ids.
 */
#include "network/entities/rewards/mission_entities.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/broker.h"
#include "masterdata/tables/player/missions.h"
#include "masterdata/units/sub_unit_mission.h"
#include "messages/home_messages.h"
#include "messages/memoria_messages.h"
#include "network/apis/units/sub_unit_mission_records.h"
#include "network/apis/units/unit_records.h"
#include "network/entities/rewards/mission_states.h"
#include "network/entities/units/player_unit_entity.h"

namespace Orvel {

namespace {

/// The rows of the missions in all of a schedule's groups.
template <class Data, class GroupData>
Rows<Data> MissionsOfSchedule(int scheduleId)
{
    // Mission rows know only their group, and the group knows the schedule, so the search takes
    // two steps.
    const auto groups = Table<GroupData>().Where(&GroupData::ScheduleId, scheduleId);
    return SelectMany(groups, [](const auto& group) { return Table<Data>().Where(&Data::MissionGroupId, group->Id); });
}

// Takes out at most one achievement for each row. With achievements for missions 5, 5 and 7 and
// rows 5 and 7, one achievement for 5 stays behind.
template <class Data>
void RemoveOneOfEach(PlayerInstantMissionEntity::Achievements& achievements, const Rows<Data>& rows)
{
    for (const Row<Data>& row : rows)
        RemoveFirst(achievements, FindEquals(achievements, &MissionAchievedEntity::mission_id, row->Id));
}

} // namespace

// The first achievements take the same path as later ones, so building the entity already raises
// flags and publishes messages.
PlayerInstantMissionEntity::PlayerInstantMissionEntity(const Achievements& achievements)
{
    Add(achievements);
}

PlayerInstantMissionEntity::~PlayerInstantMissionEntity() = default;

void PlayerInstantMissionEntity::Add(const Achievements& achievements)
{
    // Messages go out per achievement, not per call: three campaign achievements publish three
    // times, and an empty list publishes nothing.
    for (const auto& achievement : achievements) {
        switch (achievement->Category()) {
        case MissionCategory::pickup: AddPickup(achievement); break;
        case MissionCategory::campaign: AddCampaign(achievement); break;
        case MissionCategory::unit_campaign:
            // No flag is raised here, because `IsUnitCampaignScheduleBadge` works its answer out
            // from this list.
            unlockUnitCampaignAchievements.push_back(achievement);
            Broker::Publish(UpdateOpenedUnitCampaignMissionMessage{});
            break;
        default: unlockNormalAchievements.push_back(achievement); Broker::Publish(UpdateHomeEntity{});
        }
    }
}

// The achievement is kept even if its row or group cannot be found; only the flag depends on them.
// The message comes last, so that a listener which asks at once finds both the list and the flag
// up to date.
void PlayerInstantMissionEntity::AddCampaign(const Ref<MissionAchievedEntity>& achievement)
{
    unlockCampaignAchievements.push_back(achievement);
    if (const auto mission = Table<CampaignMissionData>().FirstOrDefault(achievement->mission_id)) {
        if (const auto group = Table<CampaignMissionGroupData>().FirstOrDefaultWithErrorLog(mission->MissionGroupId))
            UpdateBadgeActive(MissionCategory::campaign, group->ScheduleId, true);
    }
    Broker::Publish(UpdateOpenedCampaignMissionMessage{});
}

void PlayerInstantMissionEntity::AddPickup(const Ref<MissionAchievedEntity>& achievement)
{
    unlockPickupAchievements.push_back(achievement);
    // A pickup row names its schedule itself, so no group has to be looked up as for a campaign.
    if (const auto mission = Table<PickupMissionData>().FirstOrDefault(achievement->mission_id))
        UpdateBadgeActive(MissionCategory::pickup, mission->ScheduleId, true);
    Broker::Publish(UpdateOpenedPickupMissionMessage{});
}

bool PlayerInstantMissionEntity::IsClearedUnitCampaignByID(int id) const
{
    return AnyEquals(unlockUnitCampaignAchievements, &MissionAchievedEntity::mission_id, id);
}

void PlayerInstantMissionEntity::ClearCacheNormalAchievements()
{
    unlockNormalAchievements.clear();
    Broker::Publish(UpdateHomeEntity{});
}

// Also turns off the badge of every unit campaign schedule, since those are derived from this
// list. The normal list has no such effect on any schedule.
void PlayerInstantMissionEntity::ClearCacheUnitCampaignAchievements()
{
    unlockUnitCampaignAchievements.clear();
    Broker::Publish(UpdateOpenedUnitCampaignMissionMessage{});
}

bool PlayerInstantMissionEntity::IsCampaignScheduleBadge(int scheduleId) const
{
    // A schedule that was never flagged has no entry and reads as false, the same as one whose
    // flag was set to false.
    return GetOrDefault(campaignScheduleIdForBadge, scheduleId);
}

bool PlayerInstantMissionEntity::IsPickupScheduleBadge(int scheduleId) const
{
    return GetOrDefault(pickupScheduleIdForBadge, scheduleId);
}

bool PlayerInstantMissionEntity::IsUnitCampaignScheduleBadge(int scheduleId) const
{
    const auto rows = MissionsOfSchedule<UnitCampaignMissionData, UnitCampaignMissionGroupData>(scheduleId);
    return Any(rows, [this](const auto& row) { return IsClearedUnitCampaignByID(row->Id); });
}

void PlayerInstantMissionEntity::UpdateBadgeActive(MissionCategory category, int scheduleId, bool isBadge)
{
    if (category == MissionCategory::pickup)
        pickupScheduleIdForBadge[scheduleId] = isBadge;
    else if (category == MissionCategory::campaign)
        campaignScheduleIdForBadge[scheduleId] = isBadge;
}

// The achievements go whatever `isBadge` says. With true, the schedule keeps its badge although
// `IsClearedCampaignMission` may turn false.
void PlayerInstantMissionEntity::UpdateCampaignScheduleBadge(int scheduleId, bool isBadge)
{
    campaignScheduleIdForBadge[scheduleId] = isBadge;
    RemoveOneOfEach(unlockCampaignAchievements,
                    MissionsOfSchedule<CampaignMissionData, CampaignMissionGroupData>(scheduleId));
    Broker::Publish(UpdateOpenedCampaignMissionMessage{});
}

void PlayerInstantMissionEntity::UpdatePickupScheduleBadge(int scheduleId, bool isBadge)
{
    pickupScheduleIdForBadge[scheduleId] = isBadge;
    RemoveOneOfEach(unlockPickupAchievements,
                    Table<PickupMissionData>().Where(&PickupMissionData::ScheduleId, scheduleId));
    Broker::Publish(UpdateOpenedPickupMissionMessage{});
}

PlayerSubUnitMissionEntity::PlayerSubUnitMissionEntity(
    const std::vector<Ref<SubUnitMissionListEntity>>& initialMissions)
{
    for (const auto& mission : initialMissions)
        Update(mission);
}

void PlayerSubUnitMissionEntity::Update(const Ref<SubUnitMissionListEntity>& mission)
{
    // Checking the row here means that every record held has one. A later record with the same id
    // replaces the earlier one whole, its received flag included.
    if (mission->sub_unit_mission_id != SubUnitMissionConstants::EmptyMissionId && mission->Mission())
        missions[mission->sub_unit_mission_id] = mission;
}

// Marks the held record itself, so `StateOf` reports the mission as received from then on. An
// unknown id is logged, and the ids after it are still handled.
void PlayerSubUnitMissionEntity::UpdateReceivedMission(const std::vector<int>& missionIds)
{
    for (const int id : missionIds) {
        if (const auto mission = GetMissionOrNull(id))
            mission->is_received = true;
        else
            LogError("Cannot mark mission ({0}), which does not exist, as received", id);
    }
}

Ref<SubUnitMissionListEntity> PlayerSubUnitMissionEntity::GetMissionOrNull(int missionId) const
{
    return GetOrDefault(missions, missionId);
}

// Walks the rows rather than the records, so a mission of which the server has sent nothing can
// still show a badge, judged by the sub unit's growth. The start time is tested before `StateOf`,
// which spares the lookups for missions that have not begun.
bool PlayerSubUnitMissionEntity::IsBadge(int subUnitId) const
{
    return Any(Table<SubUnitMissionData>(), [subUnitId](const SubUnitMissionData& row) {
        return row.UnitId == subUnitId && ServerDateTime::IsValidStartAt(row.StartAt) &&
               SubUnitMissionData::IsBadge(StateOf(row));
    });
}

bool PlayerSubUnitMissionEntity::IsBadge() const
{
    // `PlayerUnitEntity` has to be in the repository by now, as the result is used directly.
    const auto subUnits = EntityRepository::Get<PlayerUnitEntity>()->SubUnits();
    return Any(subUnits, [this](const auto& unit) { return IsBadge(unit->character->unit_id); });
}

MemoriaMissionEntity::MemoriaMissionEntity(const std::vector<int>& missionIds)
{
    // Each id is announced as well. For 4, 4 and 9 there are messages for 4 and 9, and one logged
    // error for the second 4.
    for (const int id : missionIds)
        Update(id, true);
}

void MemoriaMissionEntity::Update(int receivedMissionId, bool isNotifyMessage)
{
    // `insert` both records the id and tells whether it was new, so a repeated id is never
    // announced twice. An id that is not to be announced is still recorded.
    if (!receivedMissionIds.insert(receivedMissionId).second)
        LogError("Memoria mission ID ({0}) already exists", receivedMissionId);
    else if (isNotifyMessage)
        Broker::Publish(UpdateMemoriaMissionMessage{receivedMissionId});
}

} // namespace Orvel
