/*
 * Passes a SeType to the SoundManager by its name to play it, but stops by channel alone, whatever
 * the type.
 */
#include "sound/se_playback.h"

#include "sound/sound_manager.h"

namespace Orvel {

int PlaySe(SeType type, int channel, bool loop)
{
    return ComponentLocator::Get<SoundManager>()->PlaySE(GetName(type), channel, 0, loop);
}

void StopSe(SeType, int channel)
{
    constexpr float FadeSeconds = 0.5f;
    ComponentLocator::Get<SoundManager>()->StopSE(channel, FadeSeconds);
}

} // namespace Orvel
