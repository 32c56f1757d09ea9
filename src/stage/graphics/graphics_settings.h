#pragma once

#include "core/system/device_checker.h"
#include "engine/render/post/post_effect_quality.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"

namespace Orvel {

NAMED_ENUM(GraphicsRenderScaleLevel, VeryLow = 1, Low = 50, Normal = 100);
/// How many frames pass undrawn between two that the off-screen stage camera draws.
NAMED_ENUM(RenderingInterval, Every, PerSecond, PerThird, PerForth);
/// Samples to a pixel.
NAMED_ENUM(AntiAliasingLevel, Disabled = 1, Two = 2, Four = 4, Eight = 8);

std::string ToLocalizationKey(GraphicsLevel level);
std::string ToLocalizationKey(GraphicsRenderScaleLevel level);
float ToValue(GraphicsRenderScaleLevel level);

struct GraphicsEffectLevelChangedMessage {};
/// Also comes when the level was set to what it was.
struct GraphicsRenderScaleChangedMessage {};

struct RenderingIntervalChangeMessage {
    Orvel::RenderingInterval RenderingInterval;
};

struct TimelineEvaluationIntervalChangeMessage {
    bool IsHalfInterval;
};

struct PostProcessSetting {
    bool postProcessEnabled = true;
    PostEffectQuality postEffectQuality = PostEffectQuality::BestQuality;
    float bloomSizeScale = 1;
    int32_t depthOfFieldDownsampling = 1;
    FIELDS(postProcessEnabled, postEffectQuality, bloomSizeScale, depthOfFieldDownsampling)
};

/// What one effect level means.
struct GraphicsProfile {
    GraphicsLevel level = GraphicsLevel::VeryLow;
    /// For the stage camera.
    PostProcessSetting postProcessSetting;
    PostProcessSetting renderingUnitPostProcessSetting;
    float stageScreenRenderScaler = 1;
    FIELDS(level, postProcessSetting, renderingUnitPostProcessSetting, stageScreenRenderScaler)

    void Apply() const;
};

struct GraphicsSettingsAsset {
    std::vector<Ref<GraphicsProfile>> profiles;
    FIELDS(profiles)

    /// Empty when there is none.
    Ref<GraphicsProfile> FindProfile(GraphicsLevel level) const;
};

/// The switches that the 3D renderers read, and whose changes nobody is told of.
struct RenderingSwitches {
    bool SoftParticles = false;
    bool IsEnabledBloom = true;
    bool IsEnabledBloomCullingMaskLayer = false;
    float BloomMaskDownsampling = 1;
    bool IsEnabledDepthOfField = true;
    bool IsDofTransparencySupport = true;
    int32_t DofMaskDownsampling = 1;
    /// Set on a device whose post effects show artefacts in the usual format.
    std::optional<ColorFormat> AvoidArtifactsRtFormat;
};

/// Decides how much work goes into drawing 3D content, from the player's three choices, which it keeps on the device.
/// Get it from the component locator. What is static outlasts a reboot.
class GraphicsSettings final : public Component {
public:
    static constexpr GraphicsRenderScaleLevel DefaultRenderScaleLevel = GraphicsRenderScaleLevel::Normal;
    static constexpr AntiAliasingLevel DefaultAntiAliasLevel = AntiAliasingLevel::Two;
    static constexpr int32_t RenderTextureMaxSize = 4096;

    const Ref<GraphicsProfile>& ActiveProfile() const { return activeProfile; }
    /// A level that has no profile gives way to the device's default.
    void ChangeEffectLevel(GraphicsLevel level);

    GraphicsRenderScaleLevel RenderScaleLevel() const { return renderScaleLevel; }
    void ChangeRenderScaleLevel(GraphicsRenderScaleLevel level);
    int32_t GetRenderScaledValue(float referenceResolutionX) const;

    bool IsLightweightMode() const;
    void ChangeLightweightMode(bool isLightweightMode);
    /// Has stages drawn and animated in every second frame, without storing the choice.
    static void SetLightweightMode(bool isLightweightMode);

    static RenderingInterval GetRenderingInterval();
    static void SetRenderingInterval(RenderingInterval interval);
    static bool IsEvaluateTimelineHalfInterval();
    static void SetEvaluateTimelineHalfInterval(bool isHalfInterval);

    /// The first read falls back to the default format if the device cannot draw into this one.
    static ColorFormat RenderTextureFormat();
    static AntiAliasingLevel GetAntiAliasingLevel();
    static void SetAntiAliasingLevel(AntiAliasingLevel level);
    /// With a depth buffer, in that format and with that many samples. Letting go of it returns it to the pool.
    static Ref<RenderTexture> CreateRenderTexture(int32_t width, int32_t height);

    static RenderingSwitches& Switches();

    void OnWake() override;

private:
    /// The effect level, the render scale and the lightweight mode as the stored settings hold them.
    void ApplyStoredChoices();

    Ref<GraphicsSettingsAsset> settingsAsset;
    Ref<GraphicsProfile> activeProfile;
    GraphicsRenderScaleLevel renderScaleLevel = DefaultRenderScaleLevel;
};

} // namespace Orvel
