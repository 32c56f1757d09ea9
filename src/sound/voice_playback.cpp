#include "sound/voice_playback.h"

#include "base/containers/collections.h"
#include "sound/sound_manager.h"

namespace Orvel {

int PlayCue(const std::optional<VoiceCue>& cue)
{
    if (!cue)
        return NoVoiceChannel;
    return ComponentLocator::Get<SoundManager>()->PlayVoice(cue->file, cue->cueName);
}

int PlayVoice(VoicePlayType playType, int characterOrAvatarId, const VoiceArgs& args)
{
    return PlayCue(ChooseVoice(playType, characterOrAvatarId, args));
}

int PlayVoice(VoicePlayType playType, const std::vector<int>& characterOrAvatarIds, const VoiceArgs& args)
{
    // One of those who have words for the moment speaks: a draw that fell on one without them left it silent.
    const std::vector<int> speakers =
        Where(characterOrAvatarIds, [&](int id) { return ChooseVoice(playType, id, args).has_value(); });
    return speakers.empty() ? NoVoiceChannel : PlayVoice(playType, RandomChoice(speakers), args);
}

int PlayHome(int avatarId, bool isLogin)
{
    return PlayCue(ChooseHomeVoice(avatarId, isLogin));
}

void StopVoice(int channel, float fadeSeconds)
{
    ComponentLocator::Get<SoundManager>()->StopVoice(channel, fadeSeconds);
}

} // namespace Orvel
