#pragma once

#include "base/json/fields.h"
#include "masterdata/tables/player/mission.h"

namespace Orvel {

/// A mission that a request has just completed. Despite its name it is a record, and is not in the repository.
struct MissionAchievedEntity {
    int mission_category = 0;
    int mission_id = 0;
    FIELDS(mission_category, mission_id)

    MissionCategory Category() const { return static_cast<MissionCategory>(mission_category); }
    int Id() const { return mission_id; }
};

/// Queues them for the badges, in `PlayerInstantMissionEntity`, which it makes if need be. Answers `achievements`.
const std::vector<Ref<MissionAchievedEntity>>&
ToInstantMissionEntity(const std::vector<Ref<MissionAchievedEntity>>& achievements);

} // namespace Orvel
