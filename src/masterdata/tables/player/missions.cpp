/*
 * Registers the mission tables and supplies the getters whose values are not in the mission's own
 * row. Main and limited missions take their sort order from their chain, and a unit campaign
 * mission takes its title, goal, button and order from its group. When the group id finds no row,
 * these getters return neutral values. The tips methods list a campaign's pages and build the
 * paths of their pictures.
 */
#include "masterdata/tables/player/missions.h"

#include "base/containers/collections.h"
#include "masterdata/resource_paths.h"
#include "masterdata/table_registry.h"

namespace Orvel {

MASTER_TABLE(CampaignMission);
MASTER_TABLE(CampaignMissionGroup);
MASTER_TABLE(CampaignMissionSchedule);
MASTER_TABLE(CampaignMissionTab);
MASTER_TABLE(CampaignMissionTips);
MASTER_TABLE(CampaignMissionTipsPage);
MASTER_TABLE(DailyMission);
MASTER_TABLE(LimitedMission);
MASTER_TABLE(LimitedMissionGroup);
MASTER_TABLE(LimitedMissionSchedule);
MASTER_TABLE(MainMission);
MASTER_TABLE(MainMissionGroup);
MASTER_TABLE(MissionCondition);
MASTER_TABLE(MissionReward);
MASTER_TABLE(PickupMission);
MASTER_TABLE(PickupMissionSchedule);
MASTER_TABLE(UnitCampaignMission);
MASTER_TABLE(UnitCampaignMissionGroup);
MASTER_TABLE(UnitCampaignMissionMember);
MASTER_TABLE(UnitCampaignMissionSchedule);

int MainMissionData::GetSortOrder() const
{
    // Every stage of a chain gets the same number: with a SortOrder of 30, stages 1 and 2 both
    // return 30, so Stage must settle the order between them.
    const auto chain = group.Lookup(MissionGroupId);
    return chain ? chain->SortOrder : 0;
}

int LimitedMissionData::GetSortOrder() const
{
    const auto chain = group.Lookup(MissionGroupId);
    return chain ? chain->SortOrder : 0;
}

Rows<ITipsPage> CampaignMissionTipsData::Pages() const
{
    using Page = CampaignMissionTipsPageData;
    // Sorted while the rows still have their concrete type, because the key is a column of that
    // type. Nothing is cached, so each call filters and sorts again.
    return ToListOf<Row<ITipsPage>>(OrderBy(Table<Page>().Where(&Page::TipsId, Id), &Page::Page));
}

std::string CampaignMissionTipsPageData::GetResourcePath() const
{
    return ResourcePaths::Format(PathType::EventTipsImage, ResourceId, Page);
}

Row<UnitCampaignMissionGroupData> UnitCampaignMissionData::MissionGroup() const
{
    return group.Lookup(MissionGroupId);
}

std::string UnitCampaignMissionData::GetTitle() const
{
    const auto task = MissionGroup();
    return task ? task->Title : "";
}

int UnitCampaignMissionData::GetAchievedCount() const
{
    const auto task = MissionGroup();
    return task ? task->AchievedCount : 0;
}

MissionTransitionType UnitCampaignMissionData::GetTransitionType() const
{
    const auto task = MissionGroup();
    // The fallback is a named value. A zeroed one would match no transition, as they start at 1.
    return task ? task->TransitionType : MissionTransitionType::none;
}

int UnitCampaignMissionData::GetTransitionOptionId() const
{
    const auto task = MissionGroup();
    return task ? task->TransitionOptionId : 0;
}

int UnitCampaignMissionData::GetSortOrder() const
{
    const auto task = MissionGroup();
    return task ? task->SortOrder : 0;
}

} // namespace Orvel
