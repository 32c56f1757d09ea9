#pragma once

#include "base/enum.h"

namespace Orvel {

/// The kind of an event. Screens hold an event as the pair of its kind and its raid id.
NAMED_ENUM(RaidType, regular_raid = 1, event_raid, ranking_event, tower, guild_event, encore_event, area_event);

/// Whether an event's quests are played in rooms of several players, or alone.
NAMED_ENUM(RaidMode, multi = 1, single);

NAMED_ENUM(RaidBattleScore, s = 1, a, b, c);
NAMED_ENUM(RankingTermType, qualifying = 1, final);
NAMED_ENUM(RaidEncoreEventDifficulty, normal = 1, hard);

/// Whether the event can only be played in its daily windows.
bool IsLimitedOpenTime(RaidType type, RaidMode mode);

std::string ToName(RaidMode mode);

std::string ToLocalizationValue(RaidEncoreEventDifficulty difficulty);

} // namespace Orvel
