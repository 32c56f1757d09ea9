/*
 * Looks the sound manager up afresh on each call and keeps no reference to it.
 */
#include "common/widgets/effects/play_cue.h"

#include "sound/sound_manager.h"

namespace Orvel {

void PlayCue(const std::string& cueName)
{
    if (const auto sound = ComponentLocator::GetOrNull<SoundManager>(); sound && !cueName.empty())
        sound->PlaySE(cueName);
}

} // namespace Orvel
