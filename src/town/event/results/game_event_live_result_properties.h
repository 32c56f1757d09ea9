#pragma once

#include "common/arguments/battle_properties.h"

namespace Orvel {

/// The arguments of "TownGameEventLiveResultLayer", which hands the same object back when it closes.
struct GameEventLiveResultProperties : Properties {
    static constexpr std::string_view KeyOverridePlayerName = "KeyOverridePlayerName";
    static constexpr std::string_view KeyOverridePlayerProfile = "KeyOverridePlayerProfile";
    static constexpr std::string_view KeyQuestName = "KeyQuestName";
    static constexpr std::string_view KeyOverrideThumbnailInfo = "KeyOverrideThumbnailInfo";

    BAG_ENTRY(std::string, OverridePlayerName, KeyOverridePlayerName)
    BAG_ENTRY(Ref<IOtherPlayerProfile>, OverridePlayerProfile, KeyOverridePlayerProfile)
    BAG_ENTRY(std::string, QuestName, KeyQuestName)
    BAG_ENTRY(ThumbnailOverrides, OverrideThumbnailInfo, KeyOverrideThumbnailInfo)

    /// Required. Not in the bag's text form.
    Ref<IGameEventBattleResponse> BattleResponse;
};

NAMED_ENUM(GameEventLiveResultType, None, Win, Lose, GuildEvent, AreaEventWin);

/// The ids of the messages that result timelines send to the widgets of a result.
namespace GameEventResultTimelineConstants {

inline constexpr std::string_view PauseId = "Pause";
inline constexpr std::string_view ToastId = "Toast";
inline constexpr std::string_view ShowItemId = "ShowItem";

} // namespace GameEventResultTimelineConstants

} // namespace Orvel
