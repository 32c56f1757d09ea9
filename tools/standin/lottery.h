#pragma once

#include "tools/standin/handler.h"

namespace Orvel::StandIn {

/// At the change of day, each payment that gives free draws has the day's free draws again, and each page with a limit
/// of draws a day the day's draws.
void RenewFreeDraws(Call& call);

/// The initialize answer's badge of each box lottery tells whether her box of it is drawn empty, as a draw that empties
/// it tells the client there and then.
void MarkEmptyBoxes(Call& call, JsonValue& answer);

} // namespace Orvel::StandIn
