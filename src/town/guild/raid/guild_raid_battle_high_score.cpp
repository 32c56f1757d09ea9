/*
 * Collects the badge's tweens on waking and plays them once per Initialize, with a flag that turns
 * later calls away.
 */
#include "town/guild/raid/guild_raid_battle_high_score.h"

#include "engine/scene/component_registry.h"
#include "engine/ui/tween_animation.h"

namespace Orvel::Guild {

void GuildRaidBattleHighScore::OnWake()
{
    animations = GetComponents<TweenAnimation>();
}

void GuildRaidBattleHighScore::Initialize()
{
    isAnimated = false;
    SetActive(false);
}

void GuildRaidBattleHighScore::StartAnimation()
{
    // Without this a second call would restart the tweens.
    if (isAnimated)
        return;
    isAnimated = true;
    SetActive(true);
    for (const auto& animation : animations)
        animation->PlayForward();
}

REGISTER_COMPONENT(GuildRaidBattleHighScore);

} // namespace Orvel::Guild
