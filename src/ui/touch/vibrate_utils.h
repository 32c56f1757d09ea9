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
} // namespace Orvel
