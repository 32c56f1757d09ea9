#pragma once

#include "tools/standin/clear_rewards.h"
#include "tools/standin/handler.h"

namespace Orvel::StandIn {

/// The events are danced to "Petal Steps".
constexpr int EventSongId = 3;

/// A deck as it enters a battle: unit records of the wire's form, but for their uuids.
struct BattleSide {
    JsonValue::Array forward;
    JsonValue::Array reserve;
    int playerRank = 0;
    std::string deckName;
};

/// The signed-in player's members, with her centre in front. Across worlds, their owner is "id#world".
BattleSide PlayerSide(Call& call, bool isAcrossWorlds = false);
/// Her members as the deck of that number places them, the first deck where she has none of that number.
BattleSide PlayerSide(Call& call, const JsonValue& deckNumber, bool isAcrossWorlds = false);
/// The deck that she gave the events, as their rooms show it.
BattleSide EventDeckSide(Call& call);
/// The event's own units of the signed-in player, in the order sent, with the health and skill points that they have
/// left: the first `forwardCount` in front, her centre leading with `centreSkills` (as `FieldedCentreSkills` gives
/// them). The deck goes by `deckName`, for its result to show.
BattleSide EventUnitSide(Call& call, const std::vector<JsonValue>& units, const JsonValue::Array& centreSkills,
                         size_t forwardCount, std::string deckName);
/// The member whom a profile icon shows, or 0: the sample's icons 1 to 12 are of the members 1 to 12, and 101 to 112
/// of their looks as a centre.
int FavouriteMember(int profileIconId);
/// Another player's members, led by her favourite member, the one of her profile icon (1 to 12), and chosen by the
/// owner's id where she has none (the same across worlds, where it is "id#world"). Where nothing tells her members'
/// breakthroughs, each fights at the first, with both her skills. Every skill of a unit that no record tells of is at
/// its first level, with the SP that the level table of the master data beside the answers gives it.
BattleSide RivalSide(const std::filesystem::path& answersDirectory, const std::string& ownerId,
                     const std::string& ownerName, int playerRank, int favouriteMember = 0);
/// The same for one of the sample's people, whose members are as the sample's records hold them, as her deck's details
/// show them: each at her breakthrough, with the skills that it opens.
BattleSide RivalSide(Call& call, const std::string& ownerId, const std::string& ownerName, int playerRank,
                     int favouriteMember = 0);
/// The skills of a member's look that her breakthrough opens, in the order of the breakthroughs that open them, as her
/// skills page lists them, each at the level and the SP of its first row of the level table; those that it has not
/// opened yet stay out of her battles.
JsonValue::Array OpenedSkills(const Player& player, int avatarId, int breakthrough);
/// The skill points that every unit of a side made here holds at most, and enters her first battle with.
inline constexpr int UnitMaxSp = 100;

/// A guild war team's member as the war holds her: her unit (0 where the war knows only her look), look, power and
/// health, and the skills that her record gives her at her breakthrough. Where the war knows only her look, her skills
/// are null, and she fights as a rival without records does, with both of hers at the first breakthrough.
struct TeamMember {
    int unitId = 0;
    int avatarId = 0;
    bool isMain = false;
    int64_t power = 0;
    int64_t maxHp = 0;
    int64_t hp = 0;
    int breakthrough = 0;
    JsonValue skills;
    /// The skill points that she enters with, of `UnitMaxSp`.
    int sp = UnitMaxSp;
};
/// A guild war team as it enters a battle, all its members in front, each with the look, power, health and skills
/// that the war gives her. The wire takes a numeric owner, so the team is told by its own id.
BattleSide TeamSide(const std::filesystem::path& answersDirectory, int teamId, const std::string& ownerName,
                    int playerRank, const std::vector<TeamMember>& members);
/// The deck that a room or a battle's details show for a side: its members in order, the centre first.
JsonValue ShownDeck(const BattleSide& side);
/// The deck of one of the server's players (`player_id`, `player_name`, `player_rank`, `profile_icon_id`) as her
/// battles field it, which her rooms, her party and her profile's card show.
JsonValue RivalDeck(const JsonValue& person);
/// A deck as its details tell it (`main_unit`, then `sub_units`, each a unit record), all in front, each unit with the
/// health and skill points of its entry in `states` (`unit_id`, `hp`, `sp`) and the maxima of its battle parameters,
/// the centre with the skills that the details show open (`main_unit_battle_skills`).
/// The deck goes by `deckName`, and ranks as its main unit's level.
BattleSide DeckInfoSide(Call& call, const JsonValue& deckInfo, const JsonValue& states, std::string deckName);
/// Computer opponents of produce's stages and lessons, by their ids in its table, each with the skills that its table
/// of opponents' skills lists.
BattleSide NpcSide(const std::filesystem::path& answersDirectory, const std::vector<int>& npcIds, int level,
                   size_t forwardCount = 5);
/// The opponents of an event's quest as its details name them: the NPC deck that the master data's row of the quest
/// gives, in its order, three in front, each at her level raised by the correction of the player's raid level, as the
/// client rounds it, and with the skills of her skill group.
BattleSide QuestNpcSide(Call& call, ClearTable quests, int questId);

struct BattlePlan {
    BattleSide attack;
    BattleSide defense;
    bool attackerWins = true;
    /// A result is told as its viewer sees it, so the defender's replay of a won attack is a loss.
    bool isViewedByDefender = false;
    /// The same plan always gives the same battle.
    uint32_t seed = 1;
    /// About how many turns it takes. With five a side, a turn lasts some 12 seconds.
    int turns = 3;
    /// The winners' members all stand at the end, each with 1 HP at least, as a run that goes on after a win needs.
    bool winnersStand = false;
    /// 0 for the song of the player's set list.
    int musicId = 0;
    int openingSeconds = 3;
};

/// A member as a battle left her.
struct FighterLeft {
    int hp = 0;
    int sp = 0;
};

struct BattleLog {
    /// For "realtime_battle_result" or "battle_log".
    JsonValue result;
    /// For "realtime_battle_resource" or "battle_resource".
    JsonValue resource;
    /// The opening and the fight together.
    int endMilliseconds = 0;
    /// The attacking deck's members, forward then reserve, with the health and skill points that the log leaves them.
    std::vector<FighterLeft> attackersLeft;
    /// The same of the defending deck's.
    std::vector<FighterLeft> defendersLeft;
};

/// Makes up a believable battle with the outcome that was asked for. It follows no rules of combat, but every kind of
/// effect turns up over a few seeds.
BattleLog Fight(const BattlePlan& plan);

/// Whether a battle's result, as `Fight` tells it, is a win for its viewer.
bool IsWon(const JsonValue& result);

/// The turns that a battle's result, as `Fight` tells it, took: the turn that it ended on, which its screen shows last.
int TurnsOf(const JsonValue& result);

/// A battle that this server fought is replayed as it was fought, whatever her units have become since: what its
/// result showed is kept in her notes under `note`, by the list and the id of its history. Only the latest 30 of a
/// list are kept, so that her notes stay small however long she plays; an older battle is made again, as the sample's
/// are.
void KeepFoughtLog(Call& call, std::string_view note, std::string_view list, int id, const JsonValue& fought);
/// What `KeepFoughtLog` kept of that battle, or none.
const JsonValue* FoughtLog(Call& call, std::string_view note, std::string_view list, int id);

} // namespace Orvel::StandIn
