#pragma once

namespace Orvel {

namespace EquipmentConstants {

/// A record with this id stands for an empty slot.
constexpr int EmptyEquipmentPlayerId = 0;
constexpr int EmptyEquipmentCount = 0;
/// A piece can be worn up to this many levels above the player's rank.
constexpr int UnderPlayerRankOffsetLevel = 10;
/// Most materials that one recycle may take.
constexpr int RecycleMaxSelectionCount = 100;
/// Levels of one strengthen, and the most of a multiple one.
constexpr int SingleStrengthenCount = 1;
constexpr int MaxMultipleStrengthenCount = 10;

} // namespace EquipmentConstants

namespace MemoriaConstants {

constexpr int EmptyMemoriaId = 0;

} // namespace MemoriaConstants

} // namespace Orvel
