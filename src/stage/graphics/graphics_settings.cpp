/*
 * Turns the stored effect level, render scale and lightweight mode into state that renderers read,
 * and publishes messages about the changes. The choices are applied on waking and again whenever
 * the stored settings are read anew. What the static methods serve sits in one `state` object in
 * this file, while the active profile and the render scale belong to the component. The settings
 * asset has to be loaded before an effect level is applied, because the profile is looked up in
 * it.
 */
#include "stage/graphics/graphics_settings.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "base/numbers/numeric.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/layout/layouts.h"
#include "engine/reactive/broker.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_texture_pool.h"
#include "engine/scene/engine.h"
#include "engine/storage/stored_settings.h"
#include "stage/graphics/post_effect_device_checker.h"

namespace Orvel {
namespace {

constexpr int LightweightModeOff = 0;
constexpr int LightweightModeOn = 1;
constexpr int DefaultLightweightMode = LightweightModeOff;

struct ProcessState {
    RenderingInterval renderingInterval = RenderingInterval::Every;
    bool isEvaluateTimelineHalfInterval = false;
    ColorFormat renderTextureFormat = ColorFormat::Rgba16Float;
    bool isFormatChecked = false;
    AntiAliasingLevel antiAliasingLevel = GraphicsSettings::DefaultAntiAliasLevel;
    RenderingSwitches switches;
} state;

// Replacing the whole struct also clears isFormatChecked, so the next read of the texture format
// tests the device again.
const ShutdownHook resetGraphicsSettings([] { state = {}; });

// The stored integer becomes a level without a range check. ChangeEffectLevel replaces a level
// that has no profile, and ToValue treats an unknown render scale as 1.
template <class Level>
Level ReadLevel(std::string_view key, Level fallback)
{
    return Level{StoredSettings::GetInt(key, ToInt(fallback))};
}

} // namespace

std::string ToLocalizationKey(GraphicsLevel level)
{
    return fmt::format("GraphicsLevel-{0}", level);
}

std::string ToLocalizationKey(GraphicsRenderScaleLevel level)
{
    return fmt::format("GraphicsRenderScaleLevel-{0}", level);
}

// A factor for each side, so Low leaves 0.75 of the width and 0.75 of the height. Normal, and a
// number with no case here, gives 1.
float ToValue(GraphicsRenderScaleLevel level)
{
    switch (level) {
    case GraphicsRenderScaleLevel::VeryLow: return 0.5f;
    case GraphicsRenderScaleLevel::Low: return 0.75f;
    default: return 1;
    }
}

// Writes the flag both to the shared switches and to the engine's own setting, then publishes even
// if the value is the same as before.
void GraphicsProfile::Apply() const
{
    state.switches.SoftParticles = postProcessSetting.postProcessEnabled;
    RenderSettings::SoftParticles() = state.switches.SoftParticles;
    LogInfo("Set QualitySettings.softParticles to {0}", state.switches.SoftParticles);
    Broker::Publish(GraphicsEffectLevelChangedMessage());
}

Ref<GraphicsProfile> GraphicsSettingsAsset::FindProfile(GraphicsLevel level) const
{
    return FindEquals(profiles, &GraphicsProfile::level, level);
}

void GraphicsSettings::OnWake()
{
    GetObject()->KeepAcrossScenes();
    settingsAsset = Layouts::ReadData<GraphicsSettingsAsset>("GraphicsSettings");
    ApplyStoredChoices();
    // They are the player's even where the settings could not be read at the start.
    StoredSettings::OnReadAgain().Subscribe(this, [this] { ApplyStoredChoices(); });

    // On other devices the optional stays empty, which PostEffectCustom reads as having no format
    // of its own to impose.
    if (PostEffectDeviceChecker::HasArtifacts()) {
        state.switches.AvoidArtifactsRtFormat = PostEffectDeviceChecker::ArtifactsAvoidRTFormat();
        LogInfo("Post effects use the format {} on this device", *state.switches.AvoidArtifactsRtFormat);
    }
}

// The first two go through the Change methods, so they are written back to storage and their
// messages go out each time. The lightweight mode takes the path that does not store, so reading
// its default does not turn it into a saved choice.
void GraphicsSettings::ApplyStoredChoices()
{
    ChangeEffectLevel(ReadLevel(StoredSettingsKeys::GraphicsEffectLevel, DeviceChecker::DefaultGraphicsLevel()));
    ChangeRenderScaleLevel(ReadLevel(StoredSettingsKeys::GraphicsRenderScaleLevel, DefaultRenderScaleLevel));
    SetLightweightMode(IsLightweightMode());
}

// The level is replaced before it is stored, so storage ends up with the one in use. The asset has
// to hold a profile for the device's default level, since the second lookup is used directly.
void GraphicsSettings::ChangeEffectLevel(GraphicsLevel level)
{
    if (!settingsAsset->FindProfile(level))
        level = DeviceChecker::DefaultGraphicsLevel();
    StoredSettings::SetInt(StoredSettingsKeys::GraphicsEffectLevel, ToInt(level));
    activeProfile = settingsAsset->FindProfile(level);
    activeProfile->Apply();
}

void GraphicsSettings::ChangeRenderScaleLevel(GraphicsRenderScaleLevel level)
{
    StoredSettings::SetInt(StoredSettingsKeys::GraphicsRenderScaleLevel, ToInt(level));
    renderScaleLevel = level;
    Broker::Publish(GraphicsRenderScaleChangedMessage());
}

// At Low, 1920 becomes 1440; at Normal, 5000 is capped at 4096. The cap works on one length at a
// time, so a caller that scales width and height separately changes the proportions when just one
// of them reaches it.
int32_t GraphicsSettings::GetRenderScaledValue(float referenceResolutionX) const
{
    return RoundToInt(std::min<float>(referenceResolutionX * ToValue(renderScaleLevel), RenderTextureMaxSize));
}

bool GraphicsSettings::IsLightweightMode() const
{
    return StoredSettings::GetInt(StoredSettingsKeys::GraphicsLightweightMode, DefaultLightweightMode) ==
           LightweightModeOn;
}

void GraphicsSettings::ChangeLightweightMode(bool isLightweightMode)
{
    StoredSettings::SetInt(StoredSettingsKeys::GraphicsLightweightMode,
                           isLightweightMode ? LightweightModeOn : LightweightModeOff);
    SetLightweightMode(isLightweightMode);
}

void GraphicsSettings::SetLightweightMode(bool isLightweightMode)
{
    SetRenderingInterval(isLightweightMode ? RenderingInterval::PerSecond : RenderingInterval::Every);
    SetEvaluateTimelineHalfInterval(isLightweightMode);
}

RenderingInterval GraphicsSettings::GetRenderingInterval()
{
    return state.renderingInterval;
}

void GraphicsSettings::SetRenderingInterval(RenderingInterval interval)
{
    // The exchange yields the old interval, so setting the same one again is silent, and listeners
    // that ask for the interval already get the new one.
    if (std::exchange(state.renderingInterval, interval) != interval)
        Broker::Publish(RenderingIntervalChangeMessage{interval});
}

bool GraphicsSettings::IsEvaluateTimelineHalfInterval()
{
    return state.isEvaluateTimelineHalfInterval;
}

void GraphicsSettings::SetEvaluateTimelineHalfInterval(bool isHalfInterval)
{
    if (std::exchange(state.isEvaluateTimelineHalfInterval, isHalfInterval) != isHalfInterval)
        Broker::Publish(TimelineEvaluationIntervalChangeMessage{isHalfInterval});
}

ColorFormat GraphicsSettings::RenderTextureFormat()
{
    // The flag is set before the test, so the test and its log entry happen once. The fallback is
    // written into `state`, and later calls return it directly.
    if (!std::exchange(state.isFormatChecked, true) && !RenderTexture::Supports(state.renderTextureFormat)) {
        LogError("This device does not support RenderTextureFormat {0}, so Default is used.",
                 state.renderTextureFormat);
        state.renderTextureFormat = ColorFormat::Rgba8;
    }
    return state.renderTextureFormat;
}

AntiAliasingLevel GraphicsSettings::GetAntiAliasingLevel()
{
    return state.antiAliasingLevel;
}

// CreateRenderTexture reads this at each call, so a change counts for textures taken afterwards.
void GraphicsSettings::SetAntiAliasingLevel(AntiAliasingLevel level)
{
    state.antiAliasingLevel = level;
}

Ref<RenderTexture> GraphicsSettings::CreateRenderTexture(int32_t width, int32_t height)
{
    return RenderTexturePool::Take(width, height, {RenderTextureFormat(), ToInt(state.antiAliasingLevel)});
}

// Gives out the live object, so a write is visible to the next reader at once. SoftParticles is
// overwritten whenever a profile is applied.
RenderingSwitches& GraphicsSettings::Switches()
{
    return state.switches;
}

} // namespace Orvel
