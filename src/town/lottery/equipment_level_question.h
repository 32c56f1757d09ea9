#pragma once

// Before coins buy equipment that the player could not yet wear, the lottery asks whether to go on.

namespace Orvel::Lottery {

/// Whether the first level of the equipment that the pickup box `pickupItemId` holds lies beyond the player's rank and
/// its allowance. False for a box that holds no equipment; a piece without levels is logged and false.
bool IsPickupEquipmentAboveRank(int pickupItemId, int playerRank);

/// Whether the lowest first level of the top grade's equipment lies beyond the player's rank and its allowance. With
/// no such equipment, logged and false.
bool IsTopGradeEquipmentAboveRank(int playerRank);

} // namespace Orvel::Lottery
