#pragma once

#include "tools/standin/handler.h"

namespace Orvel::StandIn {

/// Before any answer: each limited event window that names the hours at which its challenges reset, in the server's
/// zone, is full again once one of those hours has passed since she was last answered, however long she was away; the
/// challenges that she bought beyond a full window stay hers, and the count of purchases that sets the next one's price
/// starts again. The tower's page shows its window's count. Her first answer only notes the time, since her documents
/// stand for the moment they were made.
void RefillEventChallenges(Call& call);

/// A player who has played no event yet, as a later device's copy of the sample begins: every limited window that
/// resets holds its full challenges, none of them bought. The sample's documents tell what the sample's own player
/// spent that day, which is not hers to have spent.
void GiveFullEventChallenges(Player& player);

/// A player who has played no ranking event yet, as a later device's copy of the sample begins: no points, no place
/// overall nor among her favourite's fans. The sample's documents tell the sample's own player's standing, which is
/// another player's row to her.
void BeginOutsideTheRankingEvent(Player& player);

/// Refuses with the named error of an event that can't be played at this hour: alone while the daily prohibited
/// hours hold, and a ranking event's co-op outside the daily windows of its current term.
void RequireEventOpenNow(Call& call, const JsonValue& raid);

} // namespace Orvel::StandIn
