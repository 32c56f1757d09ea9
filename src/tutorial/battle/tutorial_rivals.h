#pragma once

namespace Orvel {
struct BattleBattleResult;
} // namespace Orvel

namespace Orvel::TutorialBattles {

/// A rival who is one of her own members (her centre may be anyone) gives way to the first member, on her first card,
/// whom neither side has, so that no member faces herself.
void SeatRivalsApart(BattleBattleResult& result);

} // namespace Orvel::TutorialBattles
