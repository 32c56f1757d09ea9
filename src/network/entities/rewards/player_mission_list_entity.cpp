/*
 * Holds the latest mission lists and pairs their entries with master data rows to tell what can be
 * claimed. Each update replaces whole lists, and the queries read them afresh, keeping no results.
 * Questions about a category start from `ListedMissions`, or from `OpenMissions` where claiming is
 * concerned. Campaign questions go from a day or tab to the group rows of the current schedule,
 * and from there to the listed missions of each group.
 */
#include "network/entities/rewards/player_mission_list_entity.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "masterdata/tables/player/missions.h"
#include "network/apis/rewards/mission.h"

namespace Orvel {

namespace {

using Missions = PlayerMissionListEntity::Missions;

void LogUndefinedCategory(MissionCategory category)
{
    LogError("{0} is not a defined mission category", category);
}

/// What `query` makes of the category's table, or else nothing.
template <class Result, class Query>
Result QueryTableOf(MissionCategory category, Query query)
{
    // Each case hands `query` a table of a different type, so it must be a generic callable whose
    // results all convert to `Result`. There is no default case; a value outside the enum drops
    // through to the log and yields an empty result.
    switch (category) {
    case MissionCategory::main: return query(Table<MainMissionData>());
    case MissionCategory::daily: return query(Table<DailyMissionData>());
    case MissionCategory::limited: return query(Table<LimitedMissionData>());
    case MissionCategory::campaign: return query(Table<CampaignMissionData>());
    case MissionCategory::unit_campaign: return query(Table<UnitCampaignMissionData>());
    case MissionCategory::pickup: return query(Table<PickupMissionData>());
    }
    LogUndefinedCategory(category);
    return {};
}

template <class Data>
Rows<IMission> ChainOf(int missionId)
{
    // The mission's own row is needed first, to learn its group. The chain then holds every row of
    // that group, this one included.
    const auto row = Table<Data>().FirstOrDefaultWithErrorLog(missionId);
    if (!row)
        return {};
    return ToListOf<Row<IMission>>(Table<Data>().Where(&Data::MissionGroupId, row->MissionGroupId));
}

/// Those of `missions` whose rows are in the group.
template <class Data>
Missions InGroup(const Missions& missions, int groupId)
{
    const auto rows = Table<Data>().Where(&Data::MissionGroupId, groupId);
    // The result keeps the order of `missions`, not that of the rows.
    return Where(missions, [&](const auto& mission) { return AnyEquals(rows, &Data::Id, mission->mission_id); });
}

// Serves both the campaign's day groups and the unit campaign's avatar groups, since each has
// `is_locked` and `entities`.
template <class Group>
Missions Unlocked(const std::vector<Ref<Group>>& groups)
{
    return SelectMany(Where(groups, [](const auto& group) { return !group->is_locked; }), &Group::entities);
}

// False for an empty list. `IsClear` rests on this, as a locked day yields no missions at all.
bool HasUnreceived(const Missions& missions)
{
    return !All(missions, &MissionListEntity::is_received);
}

} // namespace

// Replaces these three together and leaves the campaign, unit campaign and pickup lists as they
// were.
void PlayerMissionListEntity::Update(const MissionListResponse& response)
{
    Daily = response.daily;
    Limited = response.limited;
    Main = response.main;
}

void PlayerMissionListEntity::Update(const MissionCampaignListResponse& response)
{
    Campaign = response.campaign;
}

void PlayerMissionListEntity::Update(const MissionPickupListResponse& response)
{
    Pickup = response.pickup;
}

Missions PlayerMissionListEntity::ListedMissions(MissionCategory category) const
{
    switch (category) {
    case MissionCategory::main: return Main->entities;
    case MissionCategory::daily: return Daily->entities;
    // A limited group holds a single mission, whereas day and avatar groups hold several and have
    // to be flattened.
    case MissionCategory::limited: return Select(Limited->mission_groups, &MissionListGroup::entity);
    case MissionCategory::campaign: return SelectMany(Campaign->day_groups, &MissionListDayGroup::entities);
    case MissionCategory::unit_campaign:
        return SelectMany(UnitCampaign->avatar_groups, &MissionListAvatarGroup::entities);
    case MissionCategory::pickup: return Pickup->entities;
    }
    LogUndefinedCategory(category);
    return {};
}

// Leaves out the locked missions, and adds those that reward points.
Missions PlayerMissionListEntity::OpenMissions(MissionCategory category) const
{
    switch (category) {
    case MissionCategory::daily: return Concat(ListedMissions(category), Daily->point_info->entities);
    case MissionCategory::limited: return Concat(ListedMissions(category), Limited->point_info->entities);
    // Goes through the schedule's group rows instead of the listed missions, because the lock is
    // checked on that path. A listed mission whose group is not in the schedule is therefore left
    // out.
    case MissionCategory::campaign: {
        const auto missionsOf = [this](int groupId) { return GetCampaignMissionsForMissionGroupId(groupId); };
        return Concat(SelectMany(GetCampaignMissionGroupIds(), missionsOf), Campaign->point_info->entities);
    }
    case MissionCategory::unit_campaign: return Unlocked(UnitCampaign->avatar_groups);
    default: return ListedMissions(category);
    }
}

Ref<MissionListEntity> PlayerMissionListEntity::GetMissionListEntity(MissionCategory category, int id) const
{
    return FindEquals(ListedMissions(category), &MissionListEntity::mission_id, id);
}

bool PlayerMissionListEntity::IsReceiveReward(const Ref<MissionListEntity>& mission)
{
    if (!mission)
        return false;
    // The record names its own category, which picks the table. A missing mission is simply not
    // claimable, but a missing row is logged as well.
    const auto row = GetMissionData(*mission);
    if (!row) {
        LogError("Invalid mission data; check the master data.\n");
        return false;
    }
    return IsReceiveReward(*mission, *row);
}

bool PlayerMissionListEntity::IsReceiveReward(const MissionListEntity& mission, const IMission& row)
{
    // If the row asks for 5, a count of 5 or 7 can be claimed and a count of 4 cannot. Once
    // received, no count makes it claimable again.
    return !mission.is_received && mission.achieved_count >= row.GetAchievedCount();
}

bool PlayerMissionListEntity::IsReceiveReward(const Missions& missions)
{
    return Any(missions, [](const auto& mission) { return IsReceiveReward(mission); });
}

bool PlayerMissionListEntity::IsReceiveReward(const std::vector<Ref<MissionListGroup>>& groups)
{
    return IsReceiveReward(Select(groups, &MissionListGroup::entity));
}

bool PlayerMissionListEntity::IsReceiveReward(MissionCategory category) const
{
    return IsReceiveReward(OpenMissions(category));
}

// The number is a day here, while the `GetCanReceiveMissionIds` that takes a number expects a
// campaign group id. Missions that reward points belong to no day and do not count.
bool PlayerMissionListEntity::IsReceiveReward(int day) const
{
    return Any(GetCampaignMissionGroups(day),
               [this](const auto& group) { return IsReceiveReward(GetCampaignMissionsForMissionGroupId(group->Id)); });
}

// A tab that the day lacks is answered for the group that `GetCampaignMissionGroupId` falls back
// to, so the result can still be true. Only a day without groups is false for every tab.
bool PlayerMissionListEntity::IsReceiveReward(int day, int tab) const
{
    const auto groupId = GetCampaignMissionGroupId(day, tab);
    return groupId && IsReceiveReward(GetCampaignMissionsForMissionGroupId(*groupId));
}

std::vector<int> PlayerMissionListEntity::GetCanReceiveMissionIds(const Missions& missions)
{
    const auto claimable = Where(missions, [](const auto& mission) { return IsReceiveReward(mission); });
    return Select(claimable, &MissionListEntity::mission_id);
}

std::vector<int> PlayerMissionListEntity::GetCanReceiveMissionIds(const std::vector<Ref<MissionListGroup>>& groups)
{
    return GetCanReceiveMissionIds(Select(groups, &MissionListGroup::entity));
}

std::vector<int> PlayerMissionListEntity::GetCanReceiveMissionIds(MissionCategory category) const
{
    return GetCanReceiveMissionIds(OpenMissions(category));
}

std::vector<int> PlayerMissionListEntity::GetCanReceiveMissionIds(int campaignMissionGroupId) const
{
    return GetCanReceiveMissionIds(GetCampaignMissionsForMissionGroupId(campaignMissionGroupId));
}

Row<IMission> PlayerMissionListEntity::GetMissionData(const MissionListEntity& mission)
{
    return QueryTableOf<Row<IMission>>(mission.MissionCategory(), [&](const auto& table) {
        return table.FirstOrDefaultWithErrorLog(mission.mission_id);
    });
}

Rows<IMission> PlayerMissionListEntity::GetMissionData(MissionCategory category)
{
    return QueryTableOf<Rows<IMission>>(category,
                                        [](const auto& table) { return ToListOf<Row<IMission>>(table.All()); });
}

// The rows come in table order, whatever the order of `ids`: asking for 7 and 3 gives 3 and then 7
// if the table has them so. Ids without a row are passed over silently.
Rows<IMission> PlayerMissionListEntity::GetMissionData(MissionCategory category, const std::vector<int>& ids)
{
    return Where(GetMissionData(category), [&](const auto& row) { return Contains(ids, row->GetId()); });
}

Rows<IMission> PlayerMissionListEntity::GetMissionDataByMissionGroup(const MissionListEntity& mission)
{
    switch (mission.MissionCategory()) {
    case MissionCategory::main: return ChainOf<MainMissionData>(mission.mission_id);
    case MissionCategory::limited: return ChainOf<LimitedMissionData>(mission.mission_id);
    case MissionCategory::campaign: return ChainOf<CampaignMissionData>(mission.mission_id);
    case MissionCategory::unit_campaign: return ChainOf<UnitCampaignMissionData>(mission.mission_id);
    // A daily mission counts as a chain of its own, so at most one row comes back.
    case MissionCategory::daily:
        if (const auto row = GetMissionData(mission))
            return {row};
        return {};
    default: LogUndefinedCategory(mission.MissionCategory()); return {};
    }
}

Rows<MissionRewardData> PlayerMissionListEntity::GetRewards(int rewardGroupId)
{
    return Table<MissionRewardData>().Where(&MissionRewardData::GroupId, rewardGroupId);
}

// Uses the schedule of the campaign list now held, so the groups change when a list for another
// schedule arrives.
std::vector<int> PlayerMissionListEntity::GetCampaignMissionGroupIds() const
{
    using Group = CampaignMissionGroupData;
    return Select(Table<Group>().Where(&Group::ScheduleId, Campaign->schedule_id), &Group::Id);
}

Rows<CampaignMissionGroupData> PlayerMissionListEntity::GetCampaignMissionGroups(int day) const
{
    return Table<CampaignMissionGroupData>().Where(
        [&](const auto& group) { return group.ScheduleId == Campaign->schedule_id && group.Day == day; });
}

std::optional<int> PlayerMissionListEntity::GetCampaignMissionGroupId(int day, int tab) const
{
    const auto groups = GetCampaignMissionGroups(day);
    // An exact match wins even if nothing in that tab can be claimed.
    if (const auto group = FindEquals(groups, &CampaignMissionGroupData::TabId, tab))
        return group->Id;

    // Without that tab, the first group with a reward to claim is taken, then the first with
    // anything unreceived, then simply the first. Say 11 is fully received, 12 is unfinished and
    // 13 has a reward waiting: 13 is chosen. Once all of 13 is received it is 12, and when 12 is
    // done too, 11. The claimable test must come before the unfinished one, which would already
    // stop at 12.
    const auto ids = Select(groups, &CampaignMissionGroupData::Id);
    if (const auto claimable =
            TryFirst(ids, [this](int id) { return IsReceiveReward(GetCampaignMissionsForMissionGroupId(id)); }))
        return claimable;
    if (const auto unfinished =
            TryFirst(ids, [this](int id) { return HasUnreceived(GetCampaignMissionsForMissionGroupId(id)); }))
        return unfinished;
    return TryFirst(ids);
}

std::pair<int, int> PlayerMissionListEntity::GetCampaignMissionDayAndTab(int missionGroupId)
{
    const auto group = Table<CampaignMissionGroupData>().FirstOrDefaultWithErrorLog(missionGroupId);
    return group ? std::pair(group->Day, group->TabId) : std::pair(0, 0);
}

std::vector<int> PlayerMissionListEntity::GetCampaignMissionDays() const
{
    // Locked days are included, and a day that appears in several entries is listed once.
    return Distinct(Select(Campaign->day_groups, &MissionListDayGroup::day));
}

std::vector<int> PlayerMissionListEntity::GetCampaignMissionTabIds(int day) const
{
    return Select(GetCampaignMissionGroups(day), &CampaignMissionGroupData::TabId);
}

// The list is arranged by day and carries the lock there, so the group's row is read first to find
// its day. For group 12 on day 3, the entries of day 3 are taken, the locked ones dropped, and the
// missions kept whose rows belong to group 12.
Missions PlayerMissionListEntity::GetCampaignMissionsForMissionGroupId(int missionGroupId) const
{
    const int day = GetCampaignMissionDayAndTab(missionGroupId).first;
    const auto dayGroups = Where(Campaign->day_groups, [day](const auto& group) { return group->day == day; });
    return InGroup<CampaignMissionData>(Unlocked(dayGroups), missionGroupId);
}

// A mission not yet achieved holds the day back too, since only `is_received` is looked at. A day
// without group rows counts as clear.
bool PlayerMissionListEntity::IsClear(int day) const
{
    return !Any(GetCampaignMissionGroups(day),
                [this](const auto& group) { return HasUnreceived(GetCampaignMissionsForMissionGroupId(group->Id)); });
}

Missions PlayerMissionListEntity::GetUnitCampaignMissionListEntity(int groupId) const
{
    return InGroup<UnitCampaignMissionData>(OpenMissions(MissionCategory::unit_campaign), groupId);
}

// Zero can mean no progress or a mission that is not in the list. Missions of locked avatars are
// found as well.
int PlayerMissionListEntity::GetUnitCampaignMissionAchievedCount(int missionId) const
{
    const auto mission = GetMissionListEntity(MissionCategory::unit_campaign, missionId);
    return mission ? mission->achieved_count : 0;
}

// Starts from all listed missions, so rows of locked avatars are included, unlike in
// `GetUnitCampaignMissionListEntity`. Rows of the group that the server did not list are left out.
Rows<UnitCampaignMissionData> PlayerMissionListEntity::GetUnitCampaignMissionDataByGroupId(int groupId) const
{
    const auto ids = Select(ListedMissions(MissionCategory::unit_campaign), &MissionListEntity::mission_id);
    return Table<UnitCampaignMissionData>().Where(
        [&](const auto& row) { return row.MissionGroupId == groupId && Contains(ids, row.Id); });
}

} // namespace Orvel
