#pragma once

#include "base/time/date_time.h"
#include "engine/scene/component.h"

namespace Orvel {

/// Keeps the badge on the menu's entry for lives, which says that a battle of some kind can be fought now.
class LiveBadgeManager final : public Component {
public:
    /// A mode of which nothing is known yet gives no badge.
    bool IsBadge() const;
    /// Publishes `ShowBadgeForLive`.
    void UpdateGlobalMenuBadge() const;
    /// Has the badge decided again as each of the guild war's periods starts and ends.
    void UpdateGvgBadgeTimer();

    void OnWake() override;
    void OnDestroy() override { gvgBadgeTimers.DropAll(); }

private:
    void AddGvgBadgeTimer(TimeSpan delay);

    Lifetime gvgBadgeTimers;
};

} // namespace Orvel
