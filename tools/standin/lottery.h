#pragma once

#include "tools/standin/handler.h"

namespace Orvel::StandIn {

/// At the change of day, each payment that gives free draws has the day's free draws again, and each page with a limit
/// of draws a day the day's draws.
void RenewFreeDraws(Call& call);

} // namespace Orvel::StandIn
