#pragma once

#include "tools/standin/handler.h"

namespace Orvel::StandIn {

/// The name of her guild, empty when she is in none.
JsonValue OwnGuildName(Call& call);
/// Her row in a list of players, as her profile shows her (`player_id`, `world_id`, `player_name`, `player_rank`,
/// `emblem_id`, `profile_icon_id`, `profile_icon_frame_id`, `guild_name`), with no place yet.
JsonValue OwnRow(Call& call);

/// Her guild's members, the player among them as she is now: her id, name, icon, rank and stage deck's power, and
/// this request's time as her last log-in; the sample's people with their last log-in as their record tells it. On a
/// later device the sample's row of its own player is hers, as the sample's other lists have it, unless that player is
/// in the guild herself. The server's players in her guild are among them as they are now, with the roles that they
/// hold, those who came after her too.
JsonValue OwnGuildMembers(Call& call);

/// Keeps what a list showed of another player (`player_id`, `world_id`, and any of `player_name`, `player_rank`,
/// `profile_icon_id`, `profile_icon_frame_id`, `emblem_id`, `guild_id`, `guild_name`, `total_battle_point`,
/// `cleared_max_stage_id`, `cleared_max_lesson_stage_id` and a `player_deck` as a room shows it), so that the profile
/// opened from it tells the same. The last list to show them is the one that the player tapped; what it did not tell
/// stays as an earlier one told it.
void RememberOtherPlayer(Call& call, const JsonValue& row);
/// The same of somebody who leaves the last of her friend lists that held them, as that list's row told them, with
/// their friends and last log-in (`friend_count`, `max_friend_count`, `last_loggedin_at`), so that their profile and a
/// request made to them later tell the same player, not one made up from their id.
void RememberListedPlayer(Call& call, const JsonValue& row);

/// Keeps her profile as others see it, for the other characters that the accounts play here to open: what her own
/// profile shows, with her start date, her stage deck's power, her opened avatars and her guild; her parties, the deck
/// that each mode of play fields with what its details read; her friends and this request as her last log-in, which
/// the lists' rows tell; and her friend id, which finds her. What is kept for her while she asks nothing herself (a
/// restart that counts her again, another player who answers for her) keeps the last log-in that she made.
void KeepProfileCurrent(Call& call, bool isHerRequest = true);

/// What the others read of a player who has asked nothing here yet, such as the sample's player before her device
/// first plays, is kept from her own state, as a restart keeps it for one who has: her profile, parties and friend id,
/// and her row and record of her guild, with that moment as her last log-in, as the sample's list tells it. Her day and
/// her bonuses are left to her own first request. Nothing for one whose state the others read already.
void KeepUnplayedCurrent(Call& call);

/// Whether that is a character that an account plays here, of this device or another, who answers for herself.
bool IsCharacterHere(Call& call, const JsonValue& playerId, const JsonValue& worldId);
/// What tells that character apart from all others in what all share.
std::string CharacterKey(const JsonValue& playerId, const JsonValue& worldId);

/// Her account is deleted: from now on her character is nobody whom a chat shows, a friend id finds or a friend request
/// reaches, across a restart too.
void NoteCharacterDeleted(Call& call);
/// Whether that is the character of an account that has been deleted.
bool IsDeletedCharacter(Call& call, const JsonValue& playerId, const JsonValue& worldId);

/// The character of an account here whose friend id that is (`player_id`, `world_id`), as her own state last told it;
/// null for an id that none holds.
JsonValue CharacterOfFriendId(Call& call, const JsonValue& friendId);

/// What a row of the friend lists tells of somebody and their profile does not (`friend_count`, `max_friend_count`,
/// `last_loggedin_at`): a character here as her own state last told it, one of the sample's people as the sample's
/// record of them gives it with the friends that the characters here made with them since, whoever asks, and anybody
/// else as their id makes them.
JsonValue ListedFigures(Call& call, const JsonValue& playerId, const JsonValue& worldId);

/// Whether somebody is one of the sample's people, whose figures `ListedFigures` tells from their one record.
bool IsSamplePersonWithFigures(Call& call, const JsonValue& playerId);

/// She has made friends with one of the sample's people, or ended a friendship with them: they count one friend more
/// or fewer, whoever sees them, once for each character. Nothing for anybody else, whose rows keep their own count.
void CountFriendship(Call& call, const JsonValue& playerId, bool isFriend);

/// One of the sample's people was seen in the game at `when`, as a guild mate's raid attack shows her: every list that
/// tells her last log-in tells none earlier, whoever asks, across a restart too. Nothing for anybody else.
void NoteSamplePersonSeen(Call& call, const JsonValue& playerId, DateTimeOffset when);

/// Somebody whom none of her friend lists holds, as a row of them: their profile as the lists that she saw of them
/// tell it, with no relation. Anybody asked for is somebody, as their profile is.
JsonValue OtherPlayerEntry(Call& call, const JsonValue& playerId, const JsonValue& worldId);

/// The players whom she knows by their power: her friends and those of her friend lists, the members of her guild and
/// of the guilds' directory, and the other characters here of her world group; never herself, nobody twice. Each is a
/// row of a list of players (`player_id`, `world_id`, `player_name`, `player_rank`, `emblem_id`, `profile_icon_id`,
/// `profile_icon_frame_id`, `guild_name`, `avatar_id`, `total_battle_point`), with the figures that their profile
/// shows.
std::vector<JsonValue> KnownPlayers(Call& call);

} // namespace Orvel::StandIn
