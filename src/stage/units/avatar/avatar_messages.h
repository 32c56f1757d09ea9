#pragma once

#include "engine/scene/geometry.h"
#include "engine/scene/handle.h"

#include <string>
#include <vector>

namespace Orvel {

class Avatar;
class SpringBoneCollider;

/// Sends back to the pool every avatar of any load but this one, except those that are kept. On the avatars' broker.
struct DestroyAvatarBasedOnGuidMessage {
    std::string MyGuid;
};

/// A fixed camera holds the models' heads and eyes where they are, and stops their animation offsets. Global.
struct FixedCameraMessage {
    bool IsFixed = false;
    void Setup(bool isFixed) { IsFixed = isFixed; }
};

/// Shows or hides the avatars at these stage positions together. On the avatars' broker.
struct AvatarGroupActiveMessage {
    std::vector<int32_t> PositionIndices;
    bool IsActive = false;
};

/// Moves the avatar at a position by an offset, for the frame in which it arrives. On the avatars' broker.
struct StartAnimationOffsetMessage {
    int32_t PositionIndex = 0;
    Vector3 OffsetPosition{0};
    bool IsDisableAnimationOffset = false;

    void SetValues(int32_t positionIndex, Vector3 offsetPosition, bool isDisableAnimationOffset)
    {
        PositionIndex = positionIndex;
        OffsetPosition = offsetPosition;
        IsDisableAnimationOffset = isDisableAnimationOffset;
    }
};

struct EndAnimationOffsetMessage {
    int32_t PositionIndex = 0;
    void SetValues(int32_t positionIndex) { PositionIndex = positionIndex; }
};

/// Switches the swing of a model's hair and cloth, which comes back `DelayResetSeconds` later in either case.
struct EnableSpringBoneMessage {
    bool IsEnable = false;
    int32_t PositionIndex = 0;
    float DelayResetSeconds = 0;

    void SetValues(bool isEnable, int32_t positionIndex, float delayResetSeconds)
    {
        IsEnable = isEnable;
        PositionIndex = positionIndex;
        DelayResetSeconds = delayResetSeconds;
    }
};

/// The colliders of the dancers, which a stage camera keeps out of. Global.
struct SetSubAvatarCollidersMessage {
    std::vector<Handle<SpringBoneCollider>> SubAvatarColliders;
};

/// Plays or stops a named timeline director of the avatar with that id. Nothing sends these yet; whoever plays one
/// hears its end from the avatar (`Avatar::SetOnAnimationFinish`).
struct PlayAvatarAnimationMessage {
    int32_t AvatarId = 0;
    std::string AnimationName;
};

struct StopAvatarAnimationMessage {
    int32_t AvatarId = 0;
    std::string AnimationName;
};

} // namespace Orvel
