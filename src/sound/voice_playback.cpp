#include "sound/voice_playback.h"

#include "base/containers/collections.h"
#include "sound/sound_manager.h"

namespace Orvel {

inline namespace VoiceExtensions {

int PlayCue(const std::optional<VoiceCue>& cue)
{
    if (!cue)
        return NoVoiceChannel;
    return ComponentLocator::Get<SoundManager>()->PlayVoice(cue->file, cue->cueName);
}

int Play(VoicePlayType playType, int characterOrAvatarId, const VoiceArgs& args)
{
    return PlayCue(ChooseVoice(playType, characterOrAvatarId, args));
}

int Play(VoicePlayType playType, const std::vector<int>& characterOrAvatarIds, const VoiceArgs& args)
{
    return characterOrAvatarIds.empty() ? NoVoiceChannel : Play(playType, RandomChoice(characterOrAvatarIds), args);
}

int PlayHome(int avatarId, bool isLogin)
{
    return PlayCue(ChooseHomeVoice(avatarId, isLogin));
}

void Stop(int channel, float fadeSeconds)
{
    ComponentLocator::Get<SoundManager>()->StopVoice(channel, fadeSeconds);
}

} // namespace VoiceExtensions

} // namespace Orvel
