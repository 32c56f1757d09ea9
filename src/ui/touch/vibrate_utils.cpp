/*
 * Gives a short vibration when a switch in memory allows it, and keeps that switch in step with
 * the stored choice. `Execute` reads the switch alone, so a stored choice counts only once
 * `Initialize` has copied it. Setting the choice writes both, and takes effect at once.
 */
#include "ui/touch/vibrate_utils.h"

#include "base/log.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/scene/engine.h"
#include "engine/services/platform.h"
#include "engine/storage/stored_settings.h"

namespace Orvel::VibrateUtils {
namespace {

constexpr int64_t TickMilliseconds = 3;

const ShutdownHook resetVibrateUtils([] { IsEnabled = true; });

} // namespace

bool IsEnabled = true;

void Execute(VibrateType)
{
    if (IsEnabled)
        VibrateForAndroid(TickMilliseconds);
}

// `IsEnabled` is not looked at here: a direct call vibrates whatever the player chose.
void VibrateForAndroid(int64_t milliseconds)
{
    Platform::Current().vibration->Vibrate(milliseconds);
}

} // namespace Orvel::VibrateUtils

namespace Orvel {
namespace {

enum StoredSwitch { Off, On };
/// A new device's.
constexpr StoredSwitch DefaultVibrateButton = Off;

} // namespace

void VibrateSettings::Initialize()
{
    VibrateUtils::IsEnabled = IsVibrateButton();
}

bool VibrateSettings::IsVibrateButton()
{
    // Any stored number but 1 reads as off.
    return StoredSettings::GetInt(StoredSettingsKeys::VibrateButton, DefaultVibrateButton) == On;
}

void VibrateSettings::SetVibrateButton(bool isOn)
{
    StoredSettings::SetInt(StoredSettingsKeys::VibrateButton, isOn ? On : Off);
    LogInfo("VibEnabled?{0}", isOn);
    VibrateUtils::IsEnabled = isOn;
}

} // namespace Orvel
