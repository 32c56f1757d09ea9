#pragma once

#include "base/time/date_time.h"
#include "engine/scene/component.h"

namespace Orvel {

struct HelpSecondaryMenuData;

/// Remembers, on this device, the last change to each help topic that the player has seen. The locator has it.
class HelpBadgeManager final : public Component {
public:
    /// It has changed since she last opened it. A change that is dated in the future does not count yet.
    bool IsNew(const HelpSecondaryMenuData& topic) const;
    /// The earliest of moments for a topic that she has never opened.
    DateTimeOffset GetLastUpdateDate(int secondaryId) const;
    /// Saves at once.
    void AddLastUpdateInfo(int secondaryId, DateTimeOffset at);
    void DeleteBadgeInfos();

    void Load();
    void Save() const;
    void OnWake() override { Load(); }

private:
    struct BadgeInfo {
        int secondaryId = 0;
        std::string lastAt;
        FIELDS(secondaryId, lastAt)

        DateTimeOffset LastAt;

        void OnBeforeSerialize() { lastAt = LastAt.ToString("yyyy-MM-ddTHH:mm:ssK"); }
        void OnAfterDeserialize() { LastAt = DateTimeOffset::TryParse(lastAt).value_or(DateTimeOffset()); }
    };

    struct BadgeInfoList {
        std::vector<BadgeInfo> lastUpdateInfoList;
        FIELDS(lastUpdateInfoList)
    };

    BadgeInfoList badgeInfoList;
};

} // namespace Orvel
