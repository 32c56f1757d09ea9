#pragma once

#include "tools/standin/handler.h"

namespace Orvel::StandIn {

/// Before any answer: when the game's day has changed since the player was last answered, what counts by the day
/// starts again for her. Her first answer only notes the day, since her documents stand for the day they were made.
void TurnGameDay(Call& call);

/// On a new game day her guild raid's challenges of the day come back, and the day's best, the boss's damage and its
/// quota's notice start again; the day that ended becomes yesterday's standings and today's start with nobody ranked,
/// and its final places are to be told. On a new week (from Monday's change of day), her challenges of the week come
/// back and the week's standings become last week's. Her first answer only notes the day, since the raid's status
/// stands for the day it was made.
void TurnGuildRaidDay(Call& call);

/// A new account has bought nothing in the shop: what each article has sold, by the day, week, month and in all, starts
/// at nothing, and so does the price of an article whose price rises with each one sold.
void ForgetPurchases(Call& call);

/// The game day on which the player joined or founded her guild, if she did so here. No answer carries it.
inline constexpr std::string_view JoinedGuildOnPath = "shared/guild/joined_on";

/// That game day, as "yyyy-MM-dd"; null when she joined no guild here. Reading it writes nothing, so that asking leaves
/// a sample player's guild hers from before.
const JsonValue& GuildJoinedOn(Call& call);

/// Her guild gains this experience and these points, and the level that its experience reaches; a new level is told
/// on its page, when she next opens it. The points count in the war's week that they came in.
void RaiseGuild(Call& call, int64_t exp, int64_t points);

/// The guild points that her guild earned in the war's week before this one (weeks begin on Monday at midnight in the
/// server's zone): those that came to it while she was in it, and, for the sample's guild, what its documents tell of
/// the week before her first answer; none when she is in no guild.
int64_t GuildPointsLastWeek(Call& call);

/// She is in a guild from today: its flower stands take her offerings from the next game day, so none are left to
/// her today, on the stands' page as on the guild's.
void EnterGuildToday(Call& call);

/// She came into her guild today without joining it here, as a later device's player comes into the sample's: its
/// flower stands take her offerings from the next game day, as for one who joined today, while her guild's record of
/// her (its raid, its war) stays as the sample's.
void CloseFlowerStandsToday(Call& call);

/// Her guild's flower stands take her offerings today: she came into it before today.
bool AreFlowerStandsOpenToHer(Call& call);

} // namespace Orvel::StandIn
