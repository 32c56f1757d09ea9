/*
 * Keeps the frame rate within its limits and hands it, the longest frame step and the time scale
 * to the engine.
 */
#include "core/system/app_global_settings.h"

#include "engine/input/window.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"

namespace Orvel {
namespace {

/// Below this rate the game slows down, rather than jumps.
constexpr int SlowestFpsInMenus = 15;
constexpr float MaxTimeScale = 3;

int currentFps = AppGlobalSettings::DefaultFps;

} // namespace

void AppGlobalSettings::Initialize()
{
    ApplyDefaultFps();
    // Has to follow ApplyDefaultFps, which sets the limit for 30 frames a second. This widens the
    // longest step from 1/30 to 1/15 of a second.
    LimitMinimumFps(SlowestFpsInMenus);
    ApplyTimeScale(1);
}

int AppGlobalSettings::TargetFps()
{
    return currentFps;
}

void AppGlobalSettings::SetTargetFps(int fps)
{
    // The default replaces a negative rate before the clamp: -1 gives 60, but 0 gives 30, and 200
    // gives 120.
    currentFps = std::clamp(fps < 0 ? DefaultFps : fps, MinFps, MaxFps);
}

void AppGlobalSettings::ApplyFps(int fps)
{
    SetTargetFps(fps);
    Time::SetTargetFrameRate(TargetFps());
    LimitMinimumFps(MinFps);
}

void AppGlobalSettings::ApplyDefaultFps()
{
    ApplyFps(DefaultFps);
}

void AppGlobalSettings::ApplyInGameFps()
{
    ApplyFps(InGameFps);
}

void AppGlobalSettings::LimitMinimumFps(int fps)
{
    // At least 1, so that a rate of 0 does not divide by zero.
    Time::SetMaximumDelta(1.0f / static_cast<float>(std::max(fps, 1)));
}

void AppGlobalSettings::ApplyTimeScale(float timeScale)
{
    Time::SetScale(std::clamp(timeScale, 0.0f, MaxTimeScale));
}

void AppGlobalSettings::NeverSleep(bool isNever)
{
    Window::KeepDisplayAwake(isNever);
}

void ApplicationUtility::ApplicationQuit()
{
    Engine::Quit();
}

} // namespace Orvel
