#pragma once

#include <string>
#include <vector>

namespace Orvel::Development::PerformanceMeasurement {

/// One sample of the performance chart, once a second while it records.
struct Record {
    /// "HH:mm:ss " and the top view's name.
    std::string TimeStamp;
    float Fps = 0;
    float ManagedUsedSize = 0;
    float ManagedHeapSize = 0;
    /// Since the previous sample; this engine collects no garbage, so always 0.
    int GcCount = 0;
    float AllocatedMemoryForGraphicsDriver = 0;
    float TotalAllocatedMemory = 0;
    float TotalReservedMemory = 0;
    float TotalUnusedReservedMemory = 0;
    float Battery = 0;
};

inline constexpr double MegaByte = 1048576.0;

/// What the page says of the device it was measured on.
struct ChartDevice {
    std::string ModelName;
    std::string Os;
    /// The address of the charting library's loader, which the page loads in the viewer's browser.
    std::string LoaderAddress;
};

/// A self-contained page that draws the samples as a combo chart whose legend toggles each series.
std::string CreateHtmlText(const std::vector<Record>& records, const ChartDevice& device);
/// One row of the chart's table, in the invariant culture.
std::string RecordRow(const Record& record);
/// A device without a reading reports -1, which shows as full.
float BatteryPercent(float level);

} // namespace Orvel::Development::PerformanceMeasurement
