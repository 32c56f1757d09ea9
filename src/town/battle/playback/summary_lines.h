#pragma once

#include "common/battle_log/log_line.h"

#include <vector>

namespace Orvel::Battle {

class StateContextBase;

/// The message log's first lines: the mode's greeting, and the rivals.
std::vector<LogLine> StartLines(const StateContextBase& context);
/// Its last: the outcome and, after a win, the rewards.
std::vector<LogLine> ResultLines(const StateContextBase& context);

} // namespace Orvel::Battle
