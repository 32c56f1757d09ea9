#pragma once

#include "base/enum.h"
#include "engine/scene/handle.h"

#include <optional>
#include <vector>

namespace Orvel {

class Avatar;

NAMED_ENUM(LookAtTargetType, VirtualCamera);

/// Turns the head and the eyes of the model at a stage position toward a target, for one frame of a look-at clip. On
/// the avatars' broker.
struct LookAtTargetMessage {
    LookAtTargetMessage() = default;
    LookAtTargetMessage(LookAtTargetType targetType, int32_t position, float headAimEffect, float eyeOffsetStrength,
                        float eyeHighlightValue)
        : TargetType(targetType),
          Position(position),
          HeadAimEffect(headAimEffect > 0 ? headAimEffect : 0),
          EyeOffsetStrength(eyeOffsetStrength),
          EyeHighlightValue(eyeHighlightValue),
          IsActiveFaceAnimator(eyeOffsetStrength < 1)
    {
    }

    LookAtTargetType TargetType = LookAtTargetType::VirtualCamera;
    int32_t Position = 0;
    /// Never below 0.
    float HeadAimEffect = 0;
    float EyeOffsetStrength = 0;
    float EyeHighlightValue = 0;
    /// An eye offset of full strength stops the face's own animation.
    bool IsActiveFaceAnimator = true;
};

/// The look-at clip of a position has stopped.
struct LookAtTargetPauseMessage {
    int32_t Position = 0;
};

/// Hand IK on and off, for every costume. Global.
struct EnableIkColliderAnimationMessage {};
struct DisableIkColliderAnimationMessage {};

/// Puts avatars on the render layer of their stage position, and others on the hidden one. Global.
struct ModelsLayerChangerMessage {
    std::optional<std::vector<Handle<Avatar>>> ShowAvatars;
    std::optional<std::vector<Handle<Avatar>>> HideAvatars;
};

} // namespace Orvel
