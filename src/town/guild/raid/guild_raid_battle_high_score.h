#pragma once

#include "engine/scene/component.h"

namespace Orvel {
class TweenAnimation;
} // namespace Orvel

namespace Orvel::Guild {

/// The badge of a new personal best, shown once per battle.
class GuildRaidBattleHighScore final : public Component {
public:
    void OnWake() override;
    /// Hidden, and ready to be shown again.
    void Initialize();
    /// Shows the badge and plays its tweens, the first time since `Initialize` only.
    void StartAnimation();
    bool IsAnimated() const { return isAnimated; }

private:
    std::vector<Handle<TweenAnimation>> animations;
    bool isAnimated = false;
};

} // namespace Orvel::Guild
