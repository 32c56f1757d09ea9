#include "sound/se_playback.h"

#include "sound/sound_manager.h"

namespace Orvel {

inline namespace SeTypeExtensions {

int Play(SeType type, int channel, bool loop)
{
    return ComponentLocator::Get<SoundManager>()->PlaySE(GetName(type), channel, 0, loop);
}

void Stop(SeType, int channel)
{
    constexpr float FadeSeconds = 0.5f;
    ComponentLocator::Get<SoundManager>()->StopSE(channel, FadeSeconds);
}

} // namespace SeTypeExtensions

} // namespace Orvel
