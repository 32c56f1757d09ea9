#pragma once

#include "tools/standin/handler.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Orvel::StandIn {

/// The guilds as all players share them, kept among what the accounts share: the players of this server in each guild,
/// as they stood at their last request, the guilds that they founded, and each guild's flower stands.
///
/// Before every answer: her entry stands among her guild's players as she is now, and in no other guild's; her
/// membership names the world that she plays in it; a guild that she founded and leads is told to the others as its
/// page tells it to her; and her flower stands' page holds her guild's stands.
void KeepGuildCurrent(Call& call);

/// The player rank from which a guild takes her, by a request of hers or at once, as the guild's information dialog
/// tells it ("Rank 12" on its join button).
inline constexpr int64_t RankToJoinAGuild = 12;

/// The sample's guild, which the sample's player leads and whose raid its files tell as she has fought it.
inline constexpr int SampleGuildId = 1;

/// The first id that a founded guild may take, above those of the sample's guilds and of the ranking's.
inline constexpr int FirstFoundedGuildId = 1001;

/// The Live list, and the guild war that it tells her of as the documents have it for her guild, before the war's play
/// adds to it. A player in no guild takes no part in the war: she stands in none of its battle groups and has no
/// standing in its seasons, and the list leads her to its classes instead of a map. One who joined her guild here takes
/// part from now: the seasons' standings, points and rewards are of the sample's guild and its player, so she has none
/// of them yet.
inline constexpr std::string_view LiveListPath = "/api/battle_list/";
JsonValue LiveListWar(Call& call);

/// The guild raid's overview in an answer (the Live list's, her start-up's) as she stands: one in no guild has no raid
/// that she can fight, whatever the sample's raid holds, and so no badge for it.
void TellNoRaidOutsideAGuild(Call& call, JsonValue& answer);

/// A season of the guild war as the master data has it: from its start, in the server's wall-clock time, for its whole
/// weeks, up to `endAt` (not itself in the season).
struct WarSeason {
    int id = 0;
    DateTimeOffset startAt;
    DateTimeOffset endAt;
};
/// The master data's seasons, in the order of their starts.
std::vector<WarSeason> WarSeasons(Call& call);
/// The season that holds the instant, or none.
std::optional<WarSeason> WarSeasonAt(Call& call, DateTimeOffset at);
/// The week of a season that holds the instant, counted from 1 at its start.
int WeekOfSeason(DateTimeOffset seasonStart, DateTimeOffset at);
/// The favourite members of the war's week that holds the instant, as the master data beside the answers' folder names
/// them and the war's dialog of them shows them: the looks of their units, whichever unit wears them, and the
/// percentage by which their effects raise a unit's health in the war. None outside a season.
struct WarFavourites {
    std::set<int> avatars;
    double hpPercent = 0;
};
WarFavourites WarFavouritesAt(const std::filesystem::path& answersDirectory, DateTimeOffset at);

/// The members that a guild's level lets in, as the guild levels' table has them.
int GuildMemberCapacity(Call& call, int level);

/// Refuses her, by the named error, what only a guild's leader may do (change its name, icon, messages or joining
/// rules, answer a request to join, send a member away, change a member's role, post its pinned message or mute its
/// tour messages) while she is in a guild as a sub-leader or a plain member.
void RequireGuildAdmin(Call& call);

/// The gifts that waited for her in a guild stay with it when she leaves it or is sent away.
void ForgetGifts(Call& call);

/// Her entry in a guild's list of members, with the role given: she as her player's record tells her.
JsonValue OwnGuildMember(Call& call, int role);

/// The id that a membership added to that list takes: one above the highest that it holds, so that no two of its rows
/// share one, whoever has left it meanwhile.
int NextMemberId(const JsonValue::Array& members);

/// A member as a guild's detail lists her, without the power, emblem and log-in that its own members' list tells.
JsonValue ListedMember(const JsonValue& member);

/// She as the server tells its players apart, among what all players share: her account, and her character's world.
std::string PlayerKey(Call& call);

/// The server's players in the guild other than her, in the form of its members' list.
JsonValue::Array OtherPlayersInGuild(Call& call, int guildId);
/// The same, each with the key by which what all players share tells her apart (`PlayerKey`).
std::vector<std::pair<std::string, JsonValue>> OtherPlayersInGuildByKey(Call& call, int guildId);
/// Whether the sample's own player is another member of her guild, as she is of a later device's player who came
/// into the sample's guild beside her: what the sample's documents tell as their player's own is then not hers.
bool IsSamplesPlayerAMate(Call& call);

/// Whether she is the sample's own player, the character whom the sample's files tell as the one who asks: by her id.
bool IsTheSamplesPlayer(Call& call);

/// Her gift goes to the server's player of her guild with that id and world, to wait among what all players share
/// until that player takes it up (`TakeGiftsSentToHer`). False when no such player of this server is in her guild.
bool SendGiftToPlayer(Call& call, const JsonValue& playerId, const JsonValue& worldId, JsonValue gift);
/// The gifts that the server's players sent her in the guild that she is in, newest last; none wait for her after.
JsonValue::Array TakeGiftsSentToHer(Call& call);

/// The members of her own guild as its members' list shows them: those of her list, and the server's players in it whom
/// her list does not hold, as those who came after her.
int OwnGuildMemberCount(Call& call);

/// Gives one of the server's players in the guild, other than her, a role: it is hers in the guild's lists at once, and
/// in her own state from her next request. False when no such player of this server is in the guild.
bool GiveRoleToPlayer(Call& call, int guildId, const JsonValue& playerId, const JsonValue& worldId, int role);

/// The guild's leader among the server's players, as a detail lists her, with the guild's message as her page
/// tells it ("guild_message"), or none.
std::optional<JsonValue> LeaderAmongPlayers(Call& call, int guildId);

/// An id for a guild founded now: one that no guild of the sample, of the ranking or founded before holds.
int NewGuildId(Call& call);

/// A guild that a player of this server founded, in the form of the directory's guilds (its members left to
/// `OtherPlayersInGuild`), or none.
std::optional<JsonValue> FoundedGuild(Call& call, int guildId);

/// The sample's guild as its own player last left it, while she was in it: its information, message and members other
/// than she (`guild_info`, `guild_message`, `guild_members`, in the form of the directory's guilds, its count of
/// members those alone, the server's players in it left to `OtherPlayersInGuild`), kept among what all players share so
/// that the leader she named, the members she sent away and the name she gave stay the guild's once she has left it.
/// None for another guild, or before its player has been seen in it, when its documents tell it as the sample has it.
std::optional<JsonValue> KeptSampleGuild(Call& call, int guildId);

/// A guild that she founded and leads, while it asks its joiners for approval, draws the sample's producers who look
/// for a guild: the first asks to join some minutes after it came to ask for approval, the others one each while after,
/// each once, and none whose unit falls short of the power that it asks for. Their requests wait in its request list.
void DrawGuildSeekers(Call& call);

/// The requests to join her guild as its leader's list holds them, drawn as `DrawGuildSeekers` draws them: hers when
/// she leads it, her leader's when another character of the accounts leads it, as every member reads them, and none
/// when one of the server's players leads it, who answers the requests alone.
JsonValue::Array JoinRequestsOfHerGuild(Call& call);

/// The guilds that players of this server founded and that somebody is in, by id, in the order of their founding.
std::vector<int> FoundedGuildIds(Call& call);

/// A guild that a player of this server founded and that its last member has left is disbanded: no list, search or
/// request finds it from then on, its name is free for another, and the requests that waited for it are dropped. Its
/// id stays taken.
void DisbandFoundedGuild(Call& call, int guildId);

/// Whether a guild other than hers goes by that name: the sample's, one of the directory or of the ranking, or one that
/// a player of this server founded. Names that differ only in case or in the white space around them are one name.
bool IsGuildNameTaken(Call& call, std::string_view name);

/// The total deck power of the server's players in the guild, as its members' list tells each.
int64_t PlayersDeckPower(Call& call, int guildId);

/// The total deck power of the guild's members, as its members' lists tell each: hers by her list, she in it as she is
/// now; one that a player founded by the server's players in it; one of the ranking by its members and the server's
/// players in it.
int64_t GuildDeckPower(Call& call, int guildId);

/// The guild's information as its pages show it (`guild_id`, `name`, `icon_id`, `level`, `exp`, `guild_point`,
/// `current_member_number`): hers from her guild's document, one that a player founded as its founder left it, one of
/// the ranking as the ranking makes it, and one of the sample's others or of the directory from its document, the
/// server's players in it counted among its members; none for an id that no guild holds.
std::optional<JsonValue> GuildInfoOf(Call& call, int guildId);

/// Adds the points that a battle of the guild event earned her to her guild's tally of that event, which all players'
/// rankings tell; none when she is in no guild.
void AddGuildEventPoints(Call& call, int eventId, int64_t points);

/// The points that the server's players have earned the guild in the guild event, kept with what they share.
int64_t GuildEventPointsEarned(Call& call, int eventId, int guildId);

/// The flower stands of the guild, to change in place: from "shared/guild/flower_stands/<id>" where the sample has
/// one for it, or else at their start, with no experience and those that another's level opens closed.
JsonValue& FlowerStandsOf(Call& call, int guildId);

/// Whether the row (its `player_id` and `world_id`) is one of the server's players in a guild, as she stood at her last
/// request: a character of an account, who plays for herself.
bool IsServersPlayer(Call& call, const JsonValue& row);

/// The id by which the sample's documents name their player, which a row of a guild's list takes for hers. A later
/// device's player begins as a copy of the sample, and so do they name her: but once the sample's own player is in a
/// guild, a row that has that id is the sample player's and not hers. None then.
JsonValue OwnSampleId(Call& call);

/// The world group of a world, as the master data's worlds tell it; 0 for a world that they do not name.
int WorldGroupOf(Call& call, int worldId);

/// The world group that a guild is of: that of the server's players in it other than her, who are all of one, or 0
/// while none is in it, when it takes whoever comes first. A guild takes no player of another world group.
int GuildWorldGroup(Call& call, int guildId);

/// Whether one of the server's players leads the guild, who answers the requests to join it herself.
bool IsLedByPlayer(Call& call, int guildId);

/// Her request to join a guild that one of the server's players leads, kept among what all share until its leader
/// answers it or she withdraws it by coming into a guild.
void AskPlayersGuild(Call& call, int guildId);

/// Withdraws every request of hers that waits for the leader of a guild of the server's players.
void WithdrawPlayersRequests(Call& call);

/// The answer that the leader gave to her request to join the guild, taken once: true to let her in, false to turn her
/// down, none while it waits.
std::optional<bool> TakePlayersAnswer(Call& call, int guildId);

/// The requests of the server's players to join her guild, while she leads it, stand in her request list from
/// `PlayersRequestIds` on, and those withdrawn since are gone from it.
inline constexpr int PlayersRequestIds = 1000;
void TakeUpPlayersRequests(Call& call, JsonValue::Array& requests);

/// Her answer to a request that she took off her list, kept for the one of the server's players who sent it: the key
/// that tells her among them, or none for a request that none of them sent.
std::optional<std::string> AnswerPlayersRequest(Call& call, const JsonValue& request, bool accepted);

/// She leaves her guild, and the gifts that waited for her there stay with it. The leader of a guild that a player
/// founded leaves it only once she is its last member, and then it is disbanded: while others are in it she hands it
/// over first.
void LeaveHerGuild(Call& call);

/// The leader hands her guild over to another member, who leads it from now while she stays in it as a plain member:
/// to one of the server's players in it where there is one, its sub-leader first, else to one of the members of her
/// guild's list, its sub-leader first. Nothing while she leads none or is its only member.
void HandOverHerGuild(Call& call);

/// Does what an act does to the state of one of the server's players, by her key, as a request of hers at this time
/// would: her character of that world is taken up for it and put away after.
void ActAsPlayer(Call& call, const std::string& key, const std::function<void(Call&)>& act);

/// She takes up the answers that the leaders of the guilds that she asked to join have given, before each request of
/// hers whatever it asks: a guild that lets her in is hers from now, with its record.
void TakeUpJoinAnswers(Call& call);

/// Sends one of the server's players away from the guild: she is none of its members from now, and a character of the
/// accounts is in no guild from now in her own state. False when no such player of this server is in it.
bool SendPlayerAway(Call& call, int guildId, const JsonValue& playerId, const JsonValue& worldId);

/// Whether the player (her `player_id` and `world_id`) is another member of her guild, as its members' list tells
/// them now.
bool IsGuildMate(Call& call, const JsonValue& player);

} // namespace Orvel::StandIn
