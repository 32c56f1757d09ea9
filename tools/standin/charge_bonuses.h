#pragma once

#include "tools/standin/handler.h"

namespace Orvel::StandIn {

/// Paid coins that she gained count towards today's steps of the daily charge bonuses: each step whose amount the
/// day's gains reach is achieved, to be received on the campaign's screen.
void CountPaidCoinsGained(Call& call, int64_t gained);

/// At the change of day, the extended campaign moves on to its next day once she reached a step of the one she was on;
/// past its last day it has ended.
void TurnChargeBonusDay(Call& call);

/// At the change of day, what the bonus shop's articles of a daily limit sold starts again; her purchases in all, which
/// its count rewards count, stay.
void TurnBonusShopDay(Call& call);

} // namespace Orvel::StandIn
