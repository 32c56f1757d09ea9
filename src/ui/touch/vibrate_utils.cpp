#include "ui/touch/vibrate_utils.h"

#include "engine/scene/engine.h"
#include "engine/services/platform.h"

namespace Orvel::VibrateUtils {
namespace {

constexpr int64_t TickMilliseconds = 3;

const ShutdownHook resetHook([] { IsEnabled = true; });

} // namespace

bool IsEnabled = true;

void Execute(VibrateType)
{
    if (IsEnabled)
        VibrateForAndroid(TickMilliseconds);
}

void VibrateForAndroid(int64_t milliseconds)
{
    Platform::Current().vibration->Vibrate(milliseconds);
}

} // namespace Orvel::VibrateUtils
