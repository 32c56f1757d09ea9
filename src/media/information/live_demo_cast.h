#pragma once

#include "base/json/fields.h"

#include <string>
#include <vector>

namespace Orvel {

/// For the live demo of one song, the one track of the music title effect that plays.
struct CustomMusicTitleInfo {
    int32_t battleMusicId = 0;
    std::string trackName;
    FIELDS(battleMusicId, trackName)

    int32_t TargetBattleMusicId() const { return battleMusicId; }
    const std::string& TargetTrackName() const { return trackName; }
};

/// One member of a fixed cast, and the avatar whose picture her boards on the stage show instead of hers.
struct CustomAvatarSetting {
    int32_t avatarId = 0;
    /// 0 for her own.
    int32_t overrideAvatarBoardId = 0;
    FIELDS(avatarId, overrideAvatarBoardId)

    int32_t AvatarId() const { return avatarId; }
    int32_t OverrideAvatarBoardId() const { return overrideAvatarBoardId; }
};

/// The cast that dances an event live demo in place of the player's deck, in position order.
struct CustomLoadAvatarInfo {
    int32_t eventLiveDemoId = 0;
    std::vector<CustomAvatarSetting> avatarList;
    FIELDS(eventLiveDemoId, avatarList)

    int32_t EventLiveDemoId() const { return eventLiveDemoId; }
    const std::vector<CustomAvatarSetting>& AvatarList() const { return avatarList; }
};

} // namespace Orvel
