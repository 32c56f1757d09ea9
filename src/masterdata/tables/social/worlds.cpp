/*
 * Links worlds to their groups and groups to a universal, which depends on the present guild war
 * season. The season comes from the server's time and picks the latest assignment that has
 * started. Apart from these lookups, a static object listens for world changes and passes the
 * world's name to crash reports.
 */
#include "masterdata/tables/social/worlds.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "core/objects/component_locator.h"
#include "core/reports/crash_report_handler.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/broker.h"
#include "masterdata/guild/gvg.h"
#include "masterdata/table_registry.h"
#include "messages/world_messages.h"

namespace Orvel {

MASTER_TABLE(Universal);
MASTER_TABLE(World);
MASTER_TABLE(WorldGroup);
MASTER_TABLE(WorldGroupAssignment);

namespace {

/// A crash report names the world that was last chosen, when the master data knows it.
struct WorldNameForReports {
    WorldNameForReports()
    {
        Broker::Receive<WorldSetMessage>().Subscribe(lifetime, [](const WorldSetMessage& world) {
            // The handler is looked up on every message, so it need not exist yet when the
            // subscription is made.
            const auto crashReports = ComponentLocator::GetOrNull<CrashReportHandler>();
            const auto row =
                crashReports && world.IsChosen ? Table<WorldData>().FirstOrDefault(world.WorldId) : nullptr;
            if (row)
                crashReports->UpdateWorldAttribute(row->Name);
        });
    }

    // The subscription is tied to this member, so it has to live as long as the names are to be
    // reported.
    Lifetime lifetime;
};

// Nothing refers to this object; constructing it is what subscribes.
const WorldNameForReports worldNameForReports;

} // namespace

namespace {

/// 0 until the first season starts.
int CurrentSeasonId()
{
    const DateTimeOffset now = ServerDateTime::Now();
    int id = 0;
    // The last started row in table order wins, so the seasons must be listed by ascending start.
    for (const GvgSeasonData& season : Table<GvgSeasonData>()) {
        if (season.StartAt() <= now)
            id = season.Id;
    }
    return id;
}

} // namespace

Row<UniversalData> WorldGroupAssignmentData::Universal() const
{
    return Table<UniversalData>().FirstOrDefaultWithErrorLog(UniversalId);
}

Rows<WorldGroupAssignmentData> WorldGroupData::WorldGroupAssignments() const
{
    using Assignment = WorldGroupAssignmentData;
    // `Universal` takes the last match, so it relies on this sort by season.
    return worldGroupAssignments.Get(
        [&] { return OrderBy(Table<Assignment>().Where(&Assignment::WorldGroupId, Id), &Assignment::StartSeasonId); });
}

Row<UniversalData> WorldGroupData::Universal() const
{
    const int seasonId = CurrentSeasonId();
    // Seasons are compared by id, so later seasons need higher ids. With assignments from seasons
    // 1 and 5, season 4 still uses the one from 1.
    const auto hasStarted = [&](const auto& assignment) { return assignment->StartSeasonId <= seasonId; };
    if (const auto assignment = LastOrDefault(WorldGroupAssignments(), hasStarted))
        return assignment->Universal();
    LogError("World group {} belongs to no universal in season {}.", Id, seasonId);
    return nullptr;
}

Row<WorldGroupData> WorldData::WorldGroup() const
{
    return Table<WorldGroupData>().FirstOrDefaultWithErrorLog(WorldGroupId);
}

} // namespace Orvel
