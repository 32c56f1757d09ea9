#pragma once

#include "base/colour.h"
#include "base/enum.h"

#include <string>

namespace Orvel {

// What timelines and lip-sync players tell the face of the model at a stage position. They travel on
// `AvatarContext::Broker()`. Weights are 0 to 100 on the meshes, times are seconds.

NAMED_ENUM(BlinkEyeState, Close, KeepClosed, Open, Interval);
NAMED_ENUM(MaskChannel, Red, Green, Blue);

/// Puts on an expression. The highlight of the eyes is held in a narrower band while `IsLimitHighlight`.
struct FacialActionMessage {
    std::string FacialId;
    int32_t Position = 0;
    float SmoothTime = 0;
    bool IsLimitHighlight = false;
};

/// Blends the mouth alone to an expression's mouth.
struct LipSyncTrackMessage {
    std::string FacialId;
    int32_t Position = 0;
    float SmoothTime = 0;
};

/// Scales every mouth shape by the ratio: 0 shuts the mouth, 1 keeps it. With no smooth time, snaps the mouth back to
/// the current expression.
struct MouthCloseMessage {
    float RatioFromPrevParameter = 0;
    int32_t Position = 0;
    float SmoothTime = 0;
};

/// One frame of sung or spoken lip sync: vowel weights from 0 to 1, and whether each is shouted.
struct MouthBlendMessage {
    int32_t Position = 0;
    float WeightA = 0;
    float WeightI = 0;
    float WeightO = 0;
    bool ShoutA = false;
    bool ShoutI = false;
    bool ShoutO = false;
};

struct BlinkEyeMessage {
    Orvel::BlinkEyeState BlinkEyeState = Orvel::BlinkEyeState::Close;
    int32_t Position = 0;
    float SmoothTime = 0;

    /// The record is made once and changed before each publish.
    void Setup(Orvel::BlinkEyeState state, int32_t position, float smoothTime)
    {
        BlinkEyeState = state;
        Position = position;
        SmoothTime = smoothTime;
    }
};

/// Tints the channel of the face's mask.
struct BlendColorMessage {
    int32_t Position = 0;
    Color Value;
    Orvel::MaskChannel MaskChannel = Orvel::MaskChannel::Red;
};

} // namespace Orvel
