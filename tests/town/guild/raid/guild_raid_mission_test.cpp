/*
 * Checks that the mission gauge's fill is current over max, held between 0 and 1.
 */
#include "town/guild/raid/guild_raid_mission.h"

#include <gtest/gtest.h>

namespace Orvel::Guild {
namespace {

TEST(MissionGauge, FillsTheShareOfTheHpAndNothingWithoutAQuota)
{
    struct Case {
        int64_t current;
        int64_t max;
        float fill;
    };
    // 860000 of 2000000 gives 0.43. A max of 0 gives 0 instead of a division, and the last pair
    // exceeds 32 bits.
    for (const Case& c : {Case{860000, 2000000, 0.43f}, Case{2000000, 2000000, 1.0f}, Case{3000000, 2000000, 1.0f},
                          Case{0, 2000000, 0.0f}, Case{-5, 10, 0.0f}, Case{0, 0, 0.0f}, Case{500, 0, 0.0f},
                          Case{9000000000000, 9000000000001, 1.0f}})
        EXPECT_FLOAT_EQ(MissionGauge::Fill(c.current, c.max), c.fill) << c.current << " of " << c.max;
}

} // namespace
} // namespace Orvel::Guild
