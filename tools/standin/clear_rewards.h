#pragma once

#include "tools/standin/handler.h"

namespace Orvel::StandIn {

/// The tables of what an event quest's clear pays, as its details show them: a first clear's rewards, every clear's,
/// raised by the raid level, and the grade's reward.
enum class ClearTable { raidQuests, towerStages, areaQuests };

struct ClearPay {
    /// The entries for `drop_items`: every clear's rewards, then a first clear's.
    JsonValue::Array drops;
    /// The entry for `score_reward`, or one of item type 0 when the table pays none for the grade.
    JsonValue scoreReward;
};

/// The list of the quests of the raid that `raid` names by its `raid_id`, `raid_type` and `raid_mode`, with whether
/// she has cleared each there and her best grade. The ranking event has quests of its own; every other raid lists the
/// sample's quests, and keeps its clears to itself: a quest cleared in one raid is still to be cleared, with its first
/// clear's reward, in another. A raid met for the first time starts from the shared list as she holds it, so that what
/// a kept state had cleared stays cleared.
JsonValue& QuestListOf(Call& call, const JsonValue& raid);

/// A battle's grade by the turns that its log took to be won, as the score table of the master data gives it: S (1) up
/// to 3, then A, B and C, the last for any longer one; 0 for a lost battle.
int BattleScore(Call& call, const JsonValue& result);

/// What a ranking event's battle of a quest of that level scores: the clear's share and the grade's.
int RankingPoints(int level, bool isWin, int battleScore);

/// A ranking event's battle, alone or in a room: its points move the player's own rankings, and each overall rung
/// that they pass pays its coins. Tells it all in `answer` and its battle result.
void CountRankingPoints(Call& call, JsonValue& answer, int level, bool isWin, int battleScore);

/// Her standing in the ranking event's overall ranking as its current term ranks it. Her points run on through the
/// event, but the final term ranks those who play it: from its start she has a place only once her points have risen
/// past those that she held when the qualifying term ended, and until then none, as its end would pay her nothing. Her
/// place counts every player of her world group on this server, as theirs count her.
JsonValue OverallStanding(Call& call);

/// The place that so many points earn her among the field's producers of the ranking event, those of its lists and
/// borders, those with as many points ranking above her. Her place overall counts the players of her world group above
/// her on top of it (`OverallStanding`).
int PlaceThatPointsEarn(Call& call, int64_t points);

/// What the other players' places, lists and rewards count of her after her standing has changed.
void TellOwnStanding(Call& call);

/// Before her points grow: what she held at the end of each term that has ended, which the others' rewards of that term
/// weigh her by.
void NoteOwnPointsAtTheEnds(Call& call);

/// Her standing among the producers who chose the member that she chose in the ranking event: each place of the
/// overall ranking above her own holds a producer with a favourite of their own, and her place among her favourite's
/// fans counts those of them who chose the same member. Her points are her overall points, and in the final term those
/// of her favourite's final ranking: the share of her qualifying points that the event carries over, and what she has
/// won since. Without a place overall she has none there either, nor in the final term while her points in the event
/// are short of its entry to a member's final ranking.
JsonValue FavouriteStanding(Call& call);

/// Whether the event's own dates in the master data have ended; a ranking event's with its last term. The regular raid
/// has none.
bool HasTheEventEnded(Call& call, int raidType, int raidId);

/// Refuses a battle of an event whose own dates have ended with `RaidNotActiveError`, as a running server does: the
/// rows of the tower, the area event and the encore stay listed, open for the day, after their end, and only the
/// server can tell her that the event is over.
void RefuseBattleAfterTheEventsEnd(Call& call, int raidType, int raidId);

/// Before any answer: once a term of a ranking event (its qualifying or its final) has ended, the rewards that its
/// reward page promises for the places that she holds then come into her present box, once: the overall ranking's
/// band and her favourite's among its fans. Only a player ranked with at least the term's
/// `RewardReceivingPointCondition` points is paid, only for a term that ended after her first answer, and for a later
/// term only when her points have risen since the term before it paid her.
void PayRankingEventRewards(Call& call);

/// Before any answer: once a guild event has ended, and until the end of its rewards' time, her guild's final place
/// in its ranking and what the rewards page lists for that place wait for her in her guild's news, which the guild's
/// page tells her and pays into her present box. Told once, for an event that ended after her first answer, to a member
/// of a guild that its ranking places.
void PayGuildEventRewards(Call& call);

/// The EXP that a battle of a raid quest of that level gives her, won or lost, alone or in a room: the Exp of the
/// level's quest setting in the master data.
int64_t RaidQuestExp(Call& call, int level);

/// Gives the player what a won battle of that quest earned, and answers it. A grade of 0 earns no grade reward.
ClearPay PayClear(Call& call, ClearTable table, int questId, bool isFirstClear, int battleScore);

/// A text of the events' rules with each "{table:quest:n}" written as what the n-th reward of that quest's every clear
/// pays her, raised by her raid level: "{raid_quests:1:1} gold" reads "500 gold" at level 1 and "525 gold" at level 2.
/// A mark that names no reward stays as it is.
std::string WithEveryClearFigures(Call& call, std::string_view text);

} // namespace Orvel::StandIn
