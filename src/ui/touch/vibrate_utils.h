#pragma once

#include <cstdint>

namespace Orvel {

enum class VibrateType { Weak = 1519, Strong = 1520 };

namespace VibrateUtils {

/// The player's choice. It starts on.
extern bool IsEnabled;

/// A brief tick, the same for either type.
void Execute(VibrateType type);
void VibrateForAndroid(int64_t milliseconds);

} // namespace VibrateUtils

/// The player's choice of whether buttons vibrate, as the device keeps it. It is off on a new device.
namespace VibrateSettings {

/// Sets `VibrateUtils::IsEnabled` from the stored choice.
void Initialize();
bool IsVibrateButton();
void SetVibrateButton(bool isOn);

} // namespace VibrateSettings
} // namespace Orvel
