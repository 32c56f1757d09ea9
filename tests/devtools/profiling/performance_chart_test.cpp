/*
 * Checks the chart page as text: one row per sample, the averaged heading, the loader address
 * taken from the device, and the fallback for an unread battery. Samples differ only in label and
 * frame rate, so the other columns stay fixed.
 */
#include "devtools/profiling/performance_chart.h"

#include <gtest/gtest.h>

namespace Orvel::Development::PerformanceMeasurement {
namespace {

Record Sample(std::string stamp, float fps)
{
    return {std::move(stamp), fps, 12.345f, 20, 0, 1.5f, 300.125f, 400, 99.999f, BatteryPercent(-1)};
}

TEST(PerformanceChart, WritesOneRowPerSampleWithTheirAverageAndNoTrailingComma)
{
    const ChartDevice device{"Desk", "Linux", "https://charts.example/loader.js"};
    const std::string one = CreateHtmlText({Sample("12:00:01 TownHome", 59.96f)}, device);
    // The frame rate keeps one decimal, so 59.96 shows as 60.0, while the average in the heading
    // keeps two. The exact tie 300.125 prints as 300.12.
    EXPECT_NE(one.find("\n['12:00:01 TownHome', 60.0, 12.35, 20.00, 0, 1.50, 300.12, 400.00, 100.00, 100.00]\n]);"),
              std::string::npos)
        << one;
    EXPECT_NE(one.find("ModelName(Desk) OS(Linux) Average-FPS(59.96) SampleCount(1)"), std::string::npos);
    EXPECT_NE(one.find("src=\"https://charts.example/loader.js\""), std::string::npos);
    EXPECT_NE(one.find("'Battery(%)'],\n['"), std::string::npos);

    const std::string two = CreateHtmlText({Sample("a", 30), Sample("b", 60)}, device);
    EXPECT_NE(two.find("100.00],\n['b', 60.0"), std::string::npos);
    EXPECT_NE(two.find("Average-FPS(45.00) SampleCount(2)"), std::string::npos);
    EXPECT_NE(two.find("<div id=\"chart_div\" style=\"width: 1800px; height: 800px;\"></div>"), std::string::npos);
}

TEST(PerformanceChart, ShowsAMissingBatteryReadingAsFull)
{
    // Readings are fractions, so 0.42 gives 42, but -1 gives 100.
    EXPECT_EQ(BatteryPercent(-1), 100);
    EXPECT_FLOAT_EQ(BatteryPercent(0.42f), 42);
}

} // namespace
} // namespace Orvel::Development::PerformanceMeasurement
