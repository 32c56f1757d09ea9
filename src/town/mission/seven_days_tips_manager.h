#pragma once

#include "engine/scene/component.h"

namespace Orvel::SevenDaysChallenge {

/// Remembers the day-by-day campaigns whose tips the player has paged through to the end, so that they open by
/// themselves only until then. Lives with the town's scene.
class SevenDaysTipsManager final : public Component {
public:
    struct Tips {
        std::vector<int> scheduleIds;
        FIELDS(scheduleIds)
    };

    void OnWake() override;

    bool HasTips(int scheduleId) const;
    void AddScheduleId(int scheduleId);
    /// Forgets the campaigns that are no longer open. With no campaign open it keeps them all.
    void DeleteExpired();

private:
    void Save() const;

    Tips tips;
};

} // namespace Orvel::SevenDaysChallenge
