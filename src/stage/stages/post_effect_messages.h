/*
 * Plain structs for changes to the post effect; the stage's resolver receives the resolve message
 * and the depth of field switch through the `Broker`.
 */
#pragma once

#include "engine/scene/component.h"
#include "stage/graphics/graphics_settings.h"

namespace Orvel {

class PostEffectProfileReference;

/// A camera has taken the view, with the look it wants.
struct PostEffectProfileResolveMessage {
    // May be empty: the resolver then still switches the post effect on or off by the graphics
    // settings, but applies no profile and leaves the bloom and focus values alone.
    Handle<PostEffectProfileReference> PostEffectProfileReference;
};

struct PostEffectDepthOfFieldEnabledChangeMessage {
    bool IsOn = false;
};

struct PostEffectQualitySettingMessage {
    PostEffectQuality Quality{};
};

struct PostEffectBloomSizeChangedMessage {
    float BloomRTSizeScaler = 1;
    int32_t BloomPyramidCount = 0;
};

struct PostEffectBloomBlurMessage {
    bool IsOn = false;
};

struct PostEffectBloomCullingMaskEnableMessage {
    bool IsEnabled = false;
};

struct PostEffectBloomEnabledChangeMessage {
    bool IsOn = false;
};

struct PostEffectBloomDownSamplingChangeMessage {
    float DownSampling = 1;
};

struct PostEffectDepthOfFieldDownSamplllingChangeMessage {
    int32_t DownSampling = 1;
};

struct PostEffectDepthOfFieldTransparencySupportChangeMessage {};

} // namespace Orvel
