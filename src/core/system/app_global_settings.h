#pragma once

namespace Orvel {

/// The engine settings that hold for the whole application.
namespace AppGlobalSettings {

constexpr int DefaultFps = 60;
/// For the 3D live demo.
constexpr int InGameFps = 60;
constexpr int MinFps = 30;
constexpr int MaxFps = 120;

/// The rates and the time scale, at every boot and reboot.
void Initialize();

int TargetFps();
/// A negative rate stands for the default, and any other is kept within the limits.
void SetTargetFps(int fps);

/// Sets the rate, and lets no frame count for more than a thirtieth of a second.
void ApplyFps(int fps);
void ApplyDefaultFps();
void ApplyInGameFps();
/// Lets no frame count for longer than one at that rate.
void LimitMinimumFps(int fps);

/// From 0 to 3.
void ApplyTimeScale(float timeScale);
/// Keeps the display from going to sleep, or leaves that to the system again.
void NeverSleep(bool isNever);

} // namespace AppGlobalSettings

namespace ApplicationUtility {

void ApplicationQuit();

} // namespace ApplicationUtility

} // namespace Orvel
