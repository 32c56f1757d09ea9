#include "town/event/encore/encore_event_member_widgets.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Orvel {
namespace {

// A unit whose battle parameters were left out reads a maximum of 0: its gauges stand empty rather than NaN.
TEST(EncoreGauges, AMissingMaximumGivesAnEmptyGauge)
{
    const struct {
        int value, max;
        float fill;
    } cases[] = {{4000, 4000, 1.0f}, {0, 4000, 0.0f}, {1000, 4000, 0.25f}, {60, 0, 0.0f}, {0, 0, 0.0f}};
    for (const auto& [value, max, fill] : cases) {
        const float ratio = EncoreEventGaugeRatio(value, max);
        EXPECT_FALSE(std::isnan(ratio)) << value << "/" << max;
        EXPECT_FLOAT_EQ(ratio, fill) << value << "/" << max;
    }
}

} // namespace
} // namespace Orvel
