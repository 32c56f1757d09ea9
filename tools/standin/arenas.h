#pragma once

#include "tools/standin/handler.h"

#include <string_view>

namespace Orvel::StandIn {

/// The key of her notes that hold the game day ("yyyy-MM-dd") on which a new account entered the Ex arena, at the foot
/// of its ranking; the sample player has none.
inline constexpr std::string_view ExArenaEnteredOnNote = "ex_arena_entered_on";

/// At the change of game day, the Ex arena's ranking pays what its reward page promises for the place where the day
/// left her, into her present box: the day's reward each day, and the week's too when a new week (from Monday's change
/// of day) begins. Only a player whom the arena has ranked and who has won points in it is paid. A new week then keeps
/// the one that ended as last week's ranking, and her points begin again. `lastDay` is the game day ("yyyy-MM-dd")
/// that ended.
void TurnExArenaDay(Call& call, std::string_view lastDay);

/// Before any answer: once a Versus Live reward schedule with an end has ended, its rewards for the place that she
/// holds then come into her present box, once, as the reward page lists them for its band. Only a player whom the arena
/// has ranked and who has fought there is paid, and only for a schedule that ended after her first answer.
void PayArenaRankingRewards(Call& call);

/// A copy of the sample begins outside the Award Live, as a newcomer does: no place, no points, no run of wins and no
/// battles in her history.
void BeginOutsideTheAwardLive(Player& player);

/// A player who has fought no Versus Live battle, as a later device's copy of the sample begins: she has not entered
/// its ranking, as a new account has not, and her history holds no battle. The sample's place and battles are its own
/// player's.
void BeginOutsideTheVersusLive(Player& player);

/// A deleted account's character leaves the Versus Live ladder of her world group: each row below her moves a place
/// up, so that the places run on without her.
void LeaveTheVersusLadder(Call& call);

/// The Ex arena's leading producers, as the start of a session tells them: the first places of last week's ranking,
/// with their places there, so that each badge tells the place that that ranking lists.
JsonValue::Array ExTopPlayers(Call& call);

/// Before any answer: the Ex arena's challenges come back when its term begins, and she stands below every producer
/// of its ranking whose points have risen past hers.
void KeepExArena(Call& call);

/// At a sign-in: her last battle in each arena came before it. Each visit to an arena draws her other rivals, but the
/// first visit after such a battle, with none between, as a start that takes up a battle cut off by the run's end,
/// offers the rivals as the battle left them, as its answer told them, with the one that she fought among them.
void CarryArenaBattlesOverSignIn(Call& call);

/// The ranking points that the members of that deck add to an Ex win while a period of the bonus page runs: the bonus
/// of each member whose card the page lists. A registration of her unit keeps it.
int64_t ExRankingPointBonusOf(Call& call, const JsonValue& deckNumber);

/// The bonus that her registered unit adds to an Ex win now: none outside the bonus page's periods.
int64_t ExRankingPointBonus(Call& call);

} // namespace Orvel::StandIn
