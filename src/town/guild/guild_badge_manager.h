#pragma once

#include "engine/scene/component.h"

namespace Orvel::Guild {

/// Decides whether the global menu's guild entry carries a badge, and says so again whenever what it reads changes.
class GuildBadgeManager final : public Component {
public:
    /// Publishes `ShowBadgeForGuild`.
    void UpdateGlobalMenuBadge();

    /// Whether anything of the guild waits for the player.
    static bool IsBadgeOn();

    void OnWake() override;
};

} // namespace Orvel::Guild
