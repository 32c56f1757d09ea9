#pragma once

#include "tools/standin/handler.h"

namespace Orvel::StandIn {

/// At the first sign-in of a game day, each login bonus that has a reward for the day marks it received, and the
/// reward waits in the present box, since the sign-in's answer tells of no item: the monthly calendar's day of the
/// month, the next day of each campaign and of the beginner's week that has one, and a draw of the daily fortune. A
/// campaign or fortune whose period has ended gives nothing more.
void ReceiveLoginBonusesOfTheDay(Call& call);

} // namespace Orvel::StandIn
