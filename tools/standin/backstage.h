#pragma once

#include "tools/standin/handler.h"

namespace Orvel::StandIn {

/// Her backstage's food gauge, with the times that were given from now fixed on first use, so that it drains as the
/// clock runs; the guild's page and the backstage's answers tell the same one.
JsonValue& PinnedBackstageGauge(Call& call);

/// How many of her backstage's slots hold a member.
int BackstageSlotUnitCount(Call& call);

} // namespace Orvel::StandIn
