#pragma once

#include <cstdint>

namespace Orvel {

namespace UnitConstants {

/// A unit record with this id stands for no unit.
constexpr int EmptyUnitId = 0;

} // namespace UnitConstants

namespace SkillConstants {

constexpr int64_t EmptySkillId = 0;
constexpr int MaxCenterSkillCount = 4;

} // namespace SkillConstants

namespace DeckConstants {

constexpr int EmptyDeckNumber = 0;
/// The deck whose main unit leads the all-unit decks.
constexpr int ProduceDeckNumber = 1;
/// The positions of the front team. Those above are the support team's.
constexpr int MaxMainDeckSize = 5;

} // namespace DeckConstants

} // namespace Orvel
