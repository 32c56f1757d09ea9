/*
 * Gathers the tweens on the content object once at wake; from then on SetActive shows or hides the
 * component and switches all those tweens with it.
 */
#include "town/guild/raid/guild_raid_scroll_tween.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/tween_animation.h"

namespace Orvel::Guild {

void GuildRaidScrollTween::OnWake()
{
    tweenArray = tweenCotent->GetComponents<TweenAnimation>();
}

void GuildRaidScrollTween::SetActive(bool isActive)
{
    Component::SetActive(isActive);
    for (const auto& tween : tweenArray)
        tween->SetEnabled(isActive);
}

REGISTER_COMPONENT(GuildRaidScrollTween);

} // namespace Orvel::Guild
