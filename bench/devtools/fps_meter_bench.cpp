/*
 * Builds a small FPSMeter layout, ticks it through a warm-up, then times single ticks and reports
 * an error if together they raised the allocation count.
 */
#include "bench/allocations.h"
#include "devtools/profiling/fps_meter.h"
#include "engine/layout/layouts.h"
#include "engine/layout/markup.h"
#include "engine/scene/engine_object.h"

#include <benchmark/benchmark.h>

namespace Orvel::Development {
namespace {

/// One frame of the meter, a tenth of which rebuild its line. Target: no allocation after the first frame.
void FpsMeterFrame(benchmark::State& state)
{
    const auto meter = Layouts::Build(Markup::Parse(R"(<Node script="FPSMeter">
  <Node id="switchButton" script="Button"/>
  <Text id="fpsText"/>
  <Text id="gpuText"/>
  <Text id="envText" active="false"/>
</Node>)",
                                                    "meter.xml"),
                                      "FpsMeter")
                           ->GetComponent<FPSMeter>();
    // UpdateFrequency ticks pass before counting starts, so whatever they allocate stays out of
    // the total below.
    for (int frame = 0; frame < FPSMeter::UpdateFrequency; ++frame)
        meter->Tick(1 / 60.0f);
    int64_t allocations = 0;
    for (auto _ : state) {
        // Subtracting the count before a tick and adding the one after it leaves the difference:
        // 500 before and 503 after add 3.
        allocations -= AllocationCount();
        meter->Tick(1 / 60.0f);
        allocations += AllocationCount();
    }
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations > 0)
        state.SkipWithError("The meter allocated after its first frame");
    Destroy(meter->GetObject());
}

} // namespace

BENCHMARK(FpsMeterFrame)->Unit(benchmark::kNanosecond);

} // namespace Orvel::Development
