#pragma once

#include "network/apis/events/room_records.h"

#include <string_view>

namespace Orvel::GameEventRoomConditions {

/// Whether a typed password has the one length a room's password has. Lengths count 16-bit text units.
bool HasPasswordLength(std::string_view password);
/// The least total battle point that a typed text asks for: a whole number that fits, else none.
int ParseMinimumBattlePoint(std::string_view text, bool* parsed = nullptr);
bool IsSameCondition(const GameEventRoomEditCondition& a, const GameEventRoomEditCondition& b);

} // namespace Orvel::GameEventRoomConditions
