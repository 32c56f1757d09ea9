/*
 * Picks a random line for a tap on an avatar, from the avatar's own lines and the collected ones
 * of its member, and returns its cue name, or an empty text if there is none.
 */
#include "network/entities/player/archive_voices.h"

#include "base/containers/collections.h"
#include "network/entities/player/archive_entity.h"

namespace Orvel {

namespace {

// While no archive is held, nothing counts as collected, so the avatar's own lines make up the
// whole pool.
bool IsCollected(int voiceId)
{
    const auto archive = EntityRepository::GetOrNull<ArchiveEntity>();
    return archive && archive->IsPossessionVoice(voiceId);
}

} // namespace

std::string GetTapAvatarVoiceCueName(int avatarId, VoicePlayType playType)
{
    const auto ofAvatar = GetAvatarVoiceSetting(avatarId);
    const auto ofMember = GetWearerVoiceSetting(avatarId);
    if (!ofAvatar || !ofMember)
        return {};

    std::vector<int> pool = ofAvatar->GetVoiceIds(playType);
    Append(pool, Where(ofMember->GetVoiceIds(playType), IsCollected));
    // An empty pool must be caught before the random choice, which needs at least one line.
    const auto voice = pool.empty() ? nullptr : Table<VoiceData>().FirstOrDefault(RandomChoice(pool));
    return voice ? voice->CueName : "";
}

} // namespace Orvel
