/*
 * Builds, compares and edits the recipe of a dance scene. The constructor drops dancers whose
 * position the song does not allow and sorts the rest by position. Comparing two recipes relies on
 * that order, as the lists are compared element by element, and replacing a dancer keeps her
 * position, so the order holds.
 */
#include "stage/dance/dance_scene_info.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "masterdata/tables/media/music.h"

namespace Orvel {

DanceSceneCreateInfo::DanceSceneCreateInfo(const std::vector<AvatarCostumeInfo>& dancers, int stageId,
                                           int battleMusicId, int bgmChannel, bool hasAvatarShadow)
    : StageId(stageId), BattleMusicId(battleMusicId), BgmChannel(bgmChannel), HasAvatarShadow(hasAvatarShadow)
{
    if (const auto song = Table<BattleMusicData>().FirstOrDefault(battleMusicId))
        MaxDanceAvatarNum = song->MaxDanceAvatarNum;
    // For a song with a maximum of 3, positions 0, 1 and 2 stay and 3 is dropped.
    const auto placed = Where(dancers, [this](const auto& dancer) { return dancer.Index < MaxDanceAvatarNum; });
    AvatarCostumeInfoList = OrderBy(placed, &AvatarCostumeInfo::Index);
}

bool DanceSceneCreateInfo::IsMatch(const DanceSceneCreateInfo& other) const
{
    if (StageId != other.StageId) {
        LogInfo("StageId not match this:{0} info:{1}", StageId, other.StageId);
        return false;
    }
    if (BattleMusicId != other.BattleMusicId) {
        LogInfo("BattleMusicId not match this:{0} info:{1}", BattleMusicId, other.BattleMusicId);
        return false;
    }
    // The music channel and the shadow flag do not count, so recipes that differ only there still
    // match.
    return AvatarCostumeInfoList == other.AvatarCostumeInfoList;
}

bool DanceSceneCreateInfo::IsBuildable() const
{
    return Table<BattleMusicData>().FirstOrDefault(BattleMusicId) && Table<StageResourceData>().FirstOrDefault(StageId);
}

void DanceSceneCreateInfo::ChangeAvatar(const DanceChangeInfo& change)
{
    for (AvatarCostumeInfo& dancer : AvatarCostumeInfoList) {
        if (dancer.Index == change.Index && dancer.AvatarId == change.DeadAvatarId) {
            dancer = {change.MoveAvatarId, change.MoveAvatarCostumeId, change.MoveAvatarHairId, dancer.Index};
            return;
        }
    }
}

} // namespace Orvel
