#pragma once

#include "view/properties.h"

namespace Orvel {

class IBattleResult;
class IOtherPlayerProfile;
struct PvpExBattleResponse;
struct PvpExRankingPlayer;

/// The battle whose outcome "CommonLiveResult" is to announce.
struct CommonLiveResultProperties : Properties {
    /// The opponent.
    Ref<PvpExRankingPlayer> SelectedPvpRankingPlayer;
    Ref<PvpExBattleResponse> BattleResponse;
    /// The player has just watched it, and is spared the opening.
    bool IsBattlePlay = false;
    /// The last cue that the screen has acted on.
    std::string TimelineMessageId;
};

struct PopCommonLiveResultProperties : Properties {
    Ref<PvpExBattleResponse> TopBattleResponse;
};

/// The battle that "CommonLiveResultDetail" is to break down.
struct CommonLiveResultDetailProperties : Properties {
    using ThumbnailPaths = std::map<int, std::string>;

    BAG_ENTRY(Ref<IBattleResult>, BattleResult, "KeyBattleResult")
    BAG_NUMERIC_FLAG(IsDefenseLeft, "KeyIsDefenseLeft")
    /// Without these two, the left side is the signed-in player.
    BAG_ENTRY(std::string, OverrideLeftPlayerName, "KeyOverrideLeftPlayerName")
    BAG_ENTRY(Ref<IOtherPlayerProfile>, OverrideLeftPlayerProfile, "KeyOverrideLeftPlayerProfile")
    BAG_ENTRY(std::string, RightPlayerName, "KeyRightPlayerName")
    /// Empty for a computer opponent.
    BAG_ENTRY(Ref<IOtherPlayerProfile>, RightPlayerProfile, "KeyRightPlayerProfile")
    /// Raw pictures for a computer opponent's units, by avatar id.
    BAG_ENTRY(ThumbnailPaths, OverrideThumbnailInfo, "KeyOverrideThumbnailInfo")
};

} // namespace Orvel
