#pragma once

#include "base/enum.h"

namespace Orvel::Battle::Constants {

constexpr int MinAppealGaugePercentage = 0;
constexpr int MaxAppealGaugePercentage = 100;
/// The turn limit, and the turns left, of a battle that has no limit.
constexpr int UnlimitedTurn = 0;

enum class CutInType : int32_t { None, Low, High };
enum class StateEventId : int32_t { Start, Action, Result };
/// `Change` is where a unit is once a reserve has taken her place.
enum class FieldType : int32_t { Forward, Reserve, Change };

} // namespace Orvel::Battle::Constants
