#pragma once

#include "engine/reactive/broker.h"
#include "engine/scene/engine_object.h"

namespace Orvel {

class SilhouetteEffectMixerBehaviour;
class TimelineDirector;

NAMED_ENUM(PublishMessageType, UIFade = 1, Scroll = 2, UIEvent = 3);

/// A timeline has reached a cue.
struct UITimelineMessage {
    PublishMessageType MessageType = PublishMessageType::UIEvent;
    std::string MessageId;
    /// The object of the director that played the cue.
    Handle<EngineObject> OwnerObject;

    bool IsMatchUIEvent(std::string_view messageId) const;
    bool IsMatchUIEvent(std::span<const std::string> messageIds) const;
};

/// The named events of that id, from any timeline or from one director's.
Stream<UITimelineMessage> OnCue(std::string messageId);
Stream<UITimelineMessage> OnCue(Handle<TimelineDirector> director, std::string messageId);

/// Has every timeline that is inside a skippable section jump to the end of it.
struct SkipTimelineMessage {};

/// Lets every repeating section run on, or with `false` makes them repeat again.
struct TimeMachineExitMessage {
    bool IsExit = true;
};

/// A section has just been repeated, for the `Count`th time.
struct TimeMachineCountMessage {
    int32_t Count = 0;
};

/// A silhouette track has started, and its clips' settings may be changed for this play.
struct SilhouetteEffectPlayMessage {
    Ref<SilhouetteEffectMixerBehaviour> Playable;
};

NAMED_ENUM(AccessoryHandType, Left, Right);

/// For the avatars' own broker: moves what the avatar at a stage position is holding.
struct ChangeHandAccessoryMessage {
    int32_t PositionIndex = 0;
    Orvel::AccessoryHandType AccessoryHandType = Orvel::AccessoryHandType::Left;
    Vector3 PositionOffset{0};
    Vector3 RotationOffset{0};
};

} // namespace Orvel
