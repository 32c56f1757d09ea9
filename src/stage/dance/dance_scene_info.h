#pragma once

#include <cstdint>
#include <vector>

namespace Orvel {

/// One dancer takes the position of another.
struct DanceChangeInfo {
    int DeadAvatarId = 0;
    int MoveAvatarId = 0;
    int MoveAvatarCostumeId = 0;
    int MoveAvatarHairId = 0;
    int Index = 0;
    bool HasAvatarShadow = false;
};

/// The recipe of a dance scene.
struct DanceSceneCreateInfo {
    struct AvatarCostumeInfo {
        int AvatarId = 0;
        int CostumeId = 0;
        int HairId = 0;
        /// Her position. 0 is the centre.
        int Index = 0;

        bool operator==(const AvatarCostumeInfo&) const = default;
    };

    /// Has the scene start the song itself.
    static constexpr int NoBgmChannel = -1;

    /// Keeps the dancers that the song has a position for; an unknown song has none.
    DanceSceneCreateInfo(const std::vector<AvatarCostumeInfo>& dancers, int stageId, int battleMusicId, int bgmChannel,
                         bool hasAvatarShadow);

    /// The same stage, song and dancers.
    bool IsMatch(const DanceSceneCreateInfo& other) const;
    /// Whether the song and the stage are known. A request for a scene that is not never finishes.
    bool IsBuildable() const;
    void ChangeAvatar(const DanceChangeInfo& change);

    /// By position.
    std::vector<AvatarCostumeInfo> AvatarCostumeInfoList;
    const int StageId;
    const int BattleMusicId;
    const int BgmChannel;
    const bool HasAvatarShadow;
    int MaxDanceAvatarNum = 0;
};

} // namespace Orvel
