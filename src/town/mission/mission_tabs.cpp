/*
 * Fills the daily, main and limited mission tabs from the player's mission list. Initialize
 * connects a tab's cells and its optional point bonus once; Setup then rebuilds the tab's list,
 * binds it to the grid and, for daily and limited, gives the bonus its points and their maximum.
 * Claims and list requests from the bonus are passed on through the tab's own streams.
 */
#include "town/mission/mission_tabs.h"

#include "base/containers/collections.h"
#include "core/system/server_date_time.h"
#include "engine/scene/component_registry.h"
#include "masterdata/tables/player/missions.h"
#include "network/entities/rewards/player_mission_list_entity.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::Mission {
namespace {

// One maker serves the whole list, and the sort comes last, so the order of the entities does not
// decide the order shown.
std::vector<CellData> BuildList(const std::vector<Ref<MissionListEntity>>& entities)
{
    CellDataMaker makeCellData;
    std::vector<CellData> list;
    list.reserve(entities.size());
    for (const auto& entity : entities)
        list.push_back(makeCellData(entity));
    SortMissions(list);
    return list;
}

} // namespace

std::vector<CellData> BuildMainList(const std::vector<Ref<MissionListEntity>>& entities)
{
    return BuildList(entities);
}

void MissionTabBase::Initialize()
{
    scroll->Initialize();
    // A tab without a point bonus is valid and has nothing more to connect; the other uses of the
    // bonus check for it too.
    if (!missionPointBonus)
        return;
    missionPointBonus->OnClaim().Subscribe(this, [this](const MissionClaim& claim) { claimed.Publish(claim); });
    missionPointBonus->OnList().Subscribe(this, [this](int groupId) { rewardListed.Publish(groupId); });
}

void MissionTabBase::Claiming(const MissionClaim& claim)
{
    if (missionPointBonus)
        missionPointBonus->Claiming(claim);
}

void MissionTabDaily::Initialize()
{
    MissionTabBase::Initialize();
    HearCells(list);
}

void MissionTabDaily::Setup(const PlayerMissionListEntity& missions)
{
    list = missions.Daily ? BuildList(missions.Daily->entities) : std::vector<CellData>();
    scroll->Bind<MissionCellDaily>(list);
    if (missionPointBonus) {
        // The maximum is the sum over the listed missions. Missions worth 10 and 20 and one
        // without master data give 30, as the last counts as 0.
        const int max =
            Sum(list, [](const CellData& data) { return data.MasterData() ? data.MasterData()->GetPoint() : 0; });
        missionPointBonus->Setup(missions.Daily ? missions.Daily->point_info : nullptr, MissionCategory::daily, max);
    }
}

void MissionTabMain::Initialize()
{
    MissionTabBase::Initialize();
    HearCells(list);
}

void MissionTabMain::Setup(const PlayerMissionListEntity& missions)
{
    list = missions.Main ? BuildList(missions.Main->entities) : std::vector<CellData>();
    scroll->Bind<MissionCellMain>(list);
}

void MissionTabLimited::Initialize()
{
    MissionTabBase::Initialize();
    HearCells(list);
    scroll->OnCellAction(StagesAction).Subscribe(this, [this](int index) {
        if (index >= 0 && index < Count(list))
            stagesShown.Publish(MissionIdOf(list[static_cast<size_t>(index)]));
    });
}

void MissionTabLimited::Setup(const PlayerMissionListEntity& missions)
{
    list.clear();
    const Ref<MissionListLimited>& limited = missions.Limited;
    if (limited) {
        CellDataMaker makeCellData;
        // A group is shown as one row, made from its current entity; a group without one gets no
        // row.
        for (const Ref<MissionListGroup>& group : limited->mission_groups) {
            if (!group->entity)
                continue;
            LimitedCellData data{makeCellData(group->entity), group};
            list.push_back(std::move(data));
        }
        SortMissions(list);
    }
    scroll->Bind<MissionCellLimited>(list,
                                     [](MissionCellLimited& cell, const LimitedCellData& data) { cell.Setup(data); });
    // The empty list has already been bound, so old rows are gone; the rest needs the schedule id.
    if (!limited)
        return;

    const auto groups =
        Table<LimitedMissionGroupData>().Where(&LimitedMissionGroupData::ScheduleId, limited->schedule_id);
    // The maximum comes from the master tables because the rows show only one mission per group. A
    // group of three missions worth 10 points apiece adds 30 here, although it fills a single row.
    const int max = Sum(Table<LimitedMissionData>().Where([&](const LimitedMissionData& row) {
        return AnyEquals(groups, &LimitedMissionGroupData::Id, row.MissionGroupId);
    }),
                        &LimitedMissionData::Point);
    if (missionPointBonus)
        missionPointBonus->Setup(limited->point_info, MissionCategory::limited, max);
    // If the schedule has no row, the term text is left unchanged.
    if (const auto schedule = Table<LimitedMissionScheduleData>().FirstOrDefaultWithErrorLog(limited->schedule_id))
        termText->Format(ServerDateTime::MoveToServerTimeZone(schedule->StartAt),
                         ServerDateTime::MoveToServerTimeZone(schedule->EndAt));
}

REGISTER_COMPONENT(MissionTabDaily);
REGISTER_COMPONENT(MissionTabMain);
REGISTER_COMPONENT(MissionTabLimited);

} // namespace Orvel::Mission
