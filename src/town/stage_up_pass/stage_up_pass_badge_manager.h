#pragma once

#include "base/time/date_time.h"
#include "engine/scene/component.h"

namespace Orvel {

struct StageUpPassPassGroup;

namespace StageUpPass {

/// Remembers, on this device, which pass groups the player has looked at and when she last opened the screen. The
/// town's layout makes it.
class StageUpPassBadgeManager final : public Component {
public:
    struct BadgeInfo {
        std::vector<int> passGroupIds;
        std::string dateTimeString;
        FIELDS(passGroupIds, dateTimeString)

        DateTimeOffset LastViewAt = DateTimeOffset::MinValue();

        void OnBeforeSerialize() { dateTimeString = LastViewAt.ToString("yyyy-MM-ddTHH:mm:ssK"); }
        void OnAfterDeserialize()
        {
            LastViewAt = DateTimeOffset::TryParse(dateTimeString).value_or(DateTimeOffset::MinValue());
        }
    };

    void OnWake() override { Load(); }
    void Load();
    void Save() const;

    /// Never selected, or a period group not bought since the home answer, or a daily bonus waits.
    bool IsBadgeOn(const StageUpPassPassGroup& passGroup) const;
    /// Saves when the group is new to the list.
    void AddPassGroupId(int passGroupId);
    /// Also the two times that the home and menu badges read.
    void SetLastViewAt(DateTimeOffset time);
    bool IsNewStageUpPass(DateTimeOffset latestPassStartAt) const { return badgeInfo.LastViewAt < latestPassStartAt; }
    void DeleteBadgeInfos();

    const BadgeInfo& Info() const { return badgeInfo; }

private:
    BadgeInfo badgeInfo;
};

} // namespace StageUpPass
} // namespace Orvel
