#pragma once

namespace Orvel::GameEventConstants {

/// The room condition that asks for no least total battle point.
inline constexpr int NotRequiredMinimumTotalBattlePoint = 0;
/// Of a room's password.
inline constexpr int RequiredPasswordLength = 4;
/// Seconds between two polls of a room.
inline constexpr int RaidRoomCheckStatusInterval = 3;

} // namespace Orvel::GameEventConstants
