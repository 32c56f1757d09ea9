#include "devtools/profiling/fps_meter.h"

#include "core/settings/environment.h"
#include "core/settings/world_settings.h"
#include "core/system/server_date_time.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/time.h"
#include "engine/services/device.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/text.h"

#include <cmath>
#include <numeric>

namespace Orvel::Development {
namespace {

/// Drops what lies beyond a float's sure digits, so that a steady 60 frames a second reads 60.0 and not 59.9 before the
/// writer truncates.
float WithoutFloatNoise(float value)
{
    return static_cast<float>(std::round(static_cast<double>(value) * 1e4) / 1e4);
}

} // namespace

REGISTER_COMPONENT(FPSMeter);

void FPSMeter::OnWake()
{
    times.fill(0);
    fpsText->SetText("");
    gpuText->SetText("GPU: " + Device::GraphicsName());
    envText->SetText("Env: -, WorldId: -");
    switchButton->OnClick().Subscribe(this, [this] { SwitchView(); });
}

void FPSMeter::SwitchView()
{
    const auto texts = Texts();
    for (const Handle<Text>& text : texts)
        text->SetActive(false);
    switchIndex = (switchIndex + 1) % static_cast<int>(texts.size());
    texts[switchIndex]->SetActive(true);
}

void FPSMeter::OnUpdate()
{
    Tick(Time::UnscaledDelta());
}

void FPSMeter::Tick(float deltaSeconds)
{
    std::copy_backward(times.begin(), times.end() - 1, times.end());
    times[0] = deltaSeconds;
    const float average = std::accumulate(times.begin(), times.end(), 0.0f) / FrameCount;

    updateCount = (updateCount + 1) % UpdateFrequency;
    if (updateCount != 0 || !fpsText)
        return;

    // Emptied first, since the builder hands the text the same characters again.
    fpsText->SetText("");
    const DateTime now = ServerDateTime::Now().DateTime();
    builder.Clear()
        .Append("FPS: ")
        .Append(average > 0 ? WithoutFloatNoise(1 / average) : 0.0f, 1)
        .Append(" (")
        .Append(WithoutFloatNoise(average * 1000), 2)
        .Append("ms) ")
        .Append(" ")
        .Append(int64_t{now.Month()})
        .Append('/')
        .Append(int64_t{now.Day()})
        .Append(' ')
        .Append(int64_t{now.Hour()})
        .Append(':')
        .Append(int64_t{now.Minute()})
        .Append(':')
        .Append(int64_t{now.Second()});
    fpsText->SetText(builder.ToString());

    // Only on the frames that rebuild the rate: the sum grows by one frame a rebuild.
    viewsUpdateFrequencyTimes += deltaSeconds;
    if (viewsUpdateFrequencyTimes < 0.1f || !envText || !envText->IsActiveInHierarchy())
        return;
    envText->SetText(
        fmt::format("Env: {0}, WorldId: {1}", Environment::Current.FullName(), WorldSettings::CurrentWorldId()));
    viewsUpdateFrequencyTimes = 0;
}

} // namespace Orvel::Development
