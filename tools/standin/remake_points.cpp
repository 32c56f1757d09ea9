/*
 * Adds a fifth to the points on the game's Fridays, the fraction dropped: 104 brings 124, since
 * 20.8 becomes 20.
 */
#include "tools/standin/remake_points.h"

#include "tools/standin/player.h"

namespace Orvel::StandIn {

int64_t RemakePoints(const Call& call, int64_t fromGrades)
{
    constexpr float FridayBonusPercent = 20;
    if (GameDay(call.now).DayOfWeek() != DayOfWeek::Friday)
        return fromGrades;
    return fromGrades + static_cast<int64_t>(static_cast<float>(fromGrades) * FridayBonusPercent / 100.0f);
}

} // namespace Orvel::StandIn
