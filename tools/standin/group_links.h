#pragma once

#include "tools/standin/handler.h"

namespace Orvel::StandIn {

/// Whether the player may ask the guild for fragments now. A wait that has run out opens the next request, and the
/// guild's page then says so.
bool IsFragmentRequestable(Call& call);

} // namespace Orvel::StandIn
