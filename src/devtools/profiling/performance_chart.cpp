#include "devtools/profiling/performance_chart.h"

#include "base/text/text.h"

#include <cmath>
#include <fmt/format.h>

namespace Orvel::Development::PerformanceMeasurement {
namespace {

constexpr std::string_view HtmlTopFormat = R"(<html>
<head>
<script type="text/javascript" src="[Loader]"></script>
<script type="text/javascript">
google.charts.load('current', {'packages':['corechart']});
google.charts.setOnLoadCallback(drawVisualization);

function drawVisualization() {
var data = google.visualization.arrayToDataTable([
['TimeStamp', 'FPS', 'ManagedUsedSize(MB)', 'ManagedHeapSize(MB)', 'GcCount', 'AllocatedMemoryForGraphicsDriver(MB)', 'TotalAllocatedMemory(MB)', 'TotalReservedMemory(MB)', 'TotalUnusedReservedMemory(MB)', 'Battery(%)'],)";

constexpr std::string_view HtmlBottomFormat = R"(]);

var options = {
title : 'PerformanceMeasurementGraph Interval 1Sec ModelName([ModelName]) OS([OS]) Average-FPS([AverageFPS]) SampleCount([SampleCount])',
vAxis: {title: 'Profiler'},
hAxis: {title: 'TimeStamp'},
seriesType: 'line',
series: {}
};

var columns = [];
var series = {};
for (var i = 0; i < data.getNumberOfColumns(); i++) {
columns.push(i);
if (i > 0) {
series[i - 1] = {};
}
}
options.series = series;

var chart = new google.visualization.ComboChart(document.getElementById('chart_div'));
google.visualization.events.addListener(chart, 'select', function () {
var sel = chart.getSelection();
if (sel.length > 0 && sel[0].row === null) {
var col = sel[0].column;
if (columns[col] == col) {
columns[col] = {
label: data.getColumnLabel(col),
type: data.getColumnType(col),
calc: function () { return null; }
};
series[col - 1].color = 'gray';
} else {
columns[col] = col;
series[col - 1].color = null;
}
var view = new google.visualization.DataView(data);
view.setColumns(columns);
chart.draw(view, options);
}
});
chart.draw(data, options);
}
</script>
</head>
<body>
<div id="chart_div" style="width: 1800px; height: 800px;"></div>
</body>
</html>
)";

} // namespace

float BatteryPercent(float level)
{
    return std::abs(level) * 100;
}

std::string RecordRow(const Record& record)
{
    // fmt writes the point whatever the locale.
    return fmt::format("['{}', {:.1f}, {:.2f}, {:.2f}, {}, {:.2f}, {:.2f}, {:.2f}, {:.2f}, {:.2f}]", record.TimeStamp,
                       record.Fps, record.ManagedUsedSize, record.ManagedHeapSize, record.GcCount,
                       record.AllocatedMemoryForGraphicsDriver, record.TotalAllocatedMemory, record.TotalReservedMemory,
                       record.TotalUnusedReservedMemory, record.Battery);
}

std::string CreateHtmlText(const std::vector<Record>& records, const ChartDevice& device)
{
    std::string text(HtmlTopFormat);
    double fpsSum = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        text += "\n" + RecordRow(records[i]);
        if (i + 1 < records.size())
            text += ",";
        fpsSum += records[i].Fps;
    }
    text += "\n";
    text += HtmlBottomFormat;
    const double average = records.empty() ? 0 : fpsSum / static_cast<double>(records.size());
    text = Orvel::Replace(text, "[Loader]", device.LoaderAddress);
    text = Orvel::Replace(text, "[ModelName]", device.ModelName);
    text = Orvel::Replace(text, "[OS]", device.Os);
    text = Orvel::Replace(text, "[AverageFPS]", fmt::format("{:.2f}", average));
    return Orvel::Replace(text, "[SampleCount]", std::to_string(records.size()));
}

} // namespace Orvel::Development::PerformanceMeasurement
