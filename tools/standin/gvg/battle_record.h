#pragma once

#include "tools/standin/battle_log.h"

namespace Orvel::StandIn {

/// A made-up battle as the guild war's server sends it for a replay: its log, and each unit's start in the extra. The
/// log's text uuids become numbers, one for each unit and state.
std::string GvgBattleLogAnswer(const BattleLog& log);

} // namespace Orvel::StandIn
