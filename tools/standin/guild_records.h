#pragma once

#include "tools/standin/handler.h"

namespace Orvel::StandIn {

class Accounts;

/// A guild's own figures, one record for all of its members among what the accounts share, so that every member's
/// answers read and write the same: its information (name, icon, level, experience and points), its raid's day (the
/// boss's damage, the attacks and bests of the day, today's standings and those kept of other periods, the day and week
/// that they stand for, the others' paces, the quotas met), the points that it earned by the war's week and when each
/// of its members other than the server's players and the sample's people, whose own records tell it, was last logged
/// in. What is
/// each member's own stays hers: her challenges, her best, her place, the results still to be told her, her presents.
///
/// Before the answer her documents and notes hold her guild's record, and her own place in each players' standings and
/// among the day's bests is told from them as they stand; a guild that has risen a level since she last looked tells
/// her so on its page. A guild that no record holds yet takes hers: the copy of a player kept before guilds had records
/// becomes the guild's, once.
void TakeUpGuildRecord(Call& call);
/// After the answer: what the answer did to her guild's figures is its record's. One who joined or founded a guild with
/// this request takes up its record, or else begins it, with a raid that nobody has begun in it.
void KeepGuildRecord(Call& call);

/// What an edit of one of her documents outside any request did to her guild's figures, as `KeepGuildRecord` keeps
/// what an answer did: for a document that a record holds in part or whole.
void KeepEditedGuildRecord(Accounts& accounts, Player& player, std::string_view document, DateTimeOffset now);

/// Kept characters of a build before guilds had records each hold a copy of their guild: as the state is taken up, the
/// copy of the one who saw her guild gain the most experience becomes its record, once; the others take it up at their
/// next request.
void TakeUpKeptGuildCopies(Accounts& accounts, DateTimeOffset now);

/// The figures of a guild that a record holds (`exp`, `level`, `guild_point`) laid over its information as another
/// list tells it; nothing for a guild that no record holds.
void TellRecordedFigures(Call& call, JsonValue& info);

/// Her notes of the raid that are her guild's, and that its record holds for all of its members.
/// The game day and the week (its Monday) that the guild's standings stand for.
inline constexpr const char* RaidDayNote = "guild_raid_day";
inline constexpr const char* RaidWeekNote = "guild_raid_week";
/// The other guilds and players of the standings, each as its row with the score that a whole day of the raid brings
/// it, taken from the standings as they stood when the guild's first raid day ended: the rows that this guild noted,
/// which the raid's one record of paces for every guild takes up as they are read.
inline constexpr const char* RaidPacesNote = "guild_raid_paces";
/// Whether a member has begun the guild's raid here, so that one who joins it later goes on with it.
inline constexpr const char* RaidBegunByGuildNote = "guild_raid_begun_by_guild";
/// The days on which the guild's quota was met, each with its boss: the guild gained its experience and points then,
/// once, and each member is given its rewards once.
inline constexpr const char* QuotasMetNote = "guild_raid_quotas_of_guild";
/// The guild's rewards of the final places that it has been given, by period, as the day or week that they end.
inline constexpr const char* PlacesRewardedNote = "guild_raid_places_rewarded";
/// The final places of its other members in the days and weeks whose standings a member's request let go before they
/// were told them, by member: what each gives her waits for her next request.
inline constexpr const char* UntoldPlacesNote = "guild_raid_untold_places";

/// Her own notes of the raid. The guild whose raid she has begun from nothing (its id made negative once she left it).
inline constexpr const char* RaidBegunNote = "guild_raid_begun_in";
/// The game day and week of her own challenges: they come back as her own day turns, whoever turned her guild's.
inline constexpr const char* OwnRaidDayNote = "guild_raid_own_day";
inline constexpr const char* OwnRaidWeekNote = "guild_raid_own_week";

/// Whether a row of the players' standings, or an attacker of the raid's history, is the player: by her id and her
/// world, a row that names no world being of the sample's world 1.
bool IsRowOf(const JsonValue& row, const JsonValue& player);

} // namespace Orvel::StandIn
