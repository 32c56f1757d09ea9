#pragma once

#include "engine/animation/motion_clip.h"
#include "engine/reactive/event.h"
#include "engine/scene/component.h"

#include <memory>

namespace Orvel {

class PoseSlots;
class Transform;

/// The hands that inverse kinematics can move.
enum class AvatarIkGoal { LeftHand, RightHand };

/// Plays motion clips on its object and the nodes under it, by name, in layers that cross-fade. Animation tracks of
/// timelines bind to it: they sample its clips at the timeline's time, and leave it alone while it is disabled.
///
/// Each frame it poses its nodes after the timelines, then runs its inverse kinematics. A layer above the first blends
/// over what is below it by its weight.
class Animator : public Component {
public:
    Animator();
    ~Animator() override;

    /// The clips it knows, by name; shared with the model they came from.
    const std::vector<Ref<MotionClip>>& Clips() const { return clips; }
    /// Null when it has none of that name.
    Ref<MotionClip> FindClip(std::string_view name) const;
    /// Adds clips, replacing any of the same name.
    void AddClips(std::span<const Ref<MotionClip>> more);
    void AddClip(const Ref<MotionClip>& clip) { AddClips({&clip, 1}); }

    /// Starts a clip on a layer at once, from a point of its length (0..1). Throws for a clip it does not know.
    void Play(std::string_view clipName, int layer = 0, float normalizedTime = 0);
    /// Fades from what the layer plays to the clip over that many seconds.
    void CrossFade(std::string_view clipName, float seconds, int layer = 0, float normalizedTime = 0);
    /// Lets the layer go: what is below it shows again.
    void Stop(int layer = 0);
    /// Whether the layer plays that clip (or any clip, with an empty name), fading in or not.
    bool IsPlaying(std::string_view clipName = {}, int layer = 0) const;
    /// The clip that the layer is playing or fading to; empty when none.
    std::string_view CurrentClip(int layer = 0) const;

    /// How far the layer's clip has played, in lengths: 1.5 is half way through its second round.
    float NormalizedTime(int layer = 0) const;
    /// 0..1. The first layer is always fully shown; a new layer starts at 1.
    float LayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    /// Of every layer's clock: 1 is real speed, 0 stands still.
    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }

    /// Poses the nodes as the clip is at that time, over what they show now by `weight` (0..1). For those that drive
    /// the clock themselves, such as a timeline at the music's position. Throws for a clip it does not know.
    void Sample(std::string_view clipName, float seconds, float weight = 1);
    /// The same for one of its clips that the caller has found already.
    void Sample(const MotionClip& clip, float seconds, float weight = 1);
    /// Finds its nodes again by name, after parts of the model were attached or replaced.
    void Rebind();

    /// Raised in each frame's inverse-kinematics step while `IsIkPassEnabled`, before the goals are solved: the place
    /// to set them.
    const Event<>& OnIkPass() const { return ikPass; }
    /// Installs or removes the IK pass; with it removed, the goals do nothing.
    void SetIkPassEnabled(bool enabled) { ikPassEnabled = enabled; }
    bool IsIkPassEnabled() const { return ikPassEnabled; }
    /// Where the hand should reach, in world space, and how much (0..1) it does.
    void SetIkPosition(AvatarIkGoal goal, Vector3 position);
    void SetIkPositionWeight(AvatarIkGoal goal, float weight);
    /// The hand's world rotation, and how much (0..1) it takes it.
    void SetIkRotation(AvatarIkGoal goal, Quaternion rotation);
    void SetIkRotationWeight(AvatarIkGoal goal, float weight);

    /// Turns the body and the head toward a point, in world space, in this frame's IK pass only: set them in
    /// `OnIkPass`. `weight` scales the rest (0..1 each): the body's share goes to its spine and chest, the head's to
    /// the head; the eyes have no bones here, and turn with the face's own pupils. The turn stays within (1 -
    /// `clampWeight`) x 180 degrees of where each bone faces, so that 1 holds it still.
    void SetLookAtPosition(Vector3 position);
    void SetLookAtWeight(float weight, float bodyWeight = 0, float headWeight = 1, float eyesWeight = 0,
                         float clampWeight = 0.5f);

    void OnWake() override;
    void OnDestroy() override;

    /// Every animator with a layer that plays advances and poses its nodes: once a frame, after the timelines.
    static void AnimateAll(float deltaSeconds);
    /// Every animator with its IK pass installed runs it and moves its hands.
    static void SolveAllIk();

    /// Layers from 0 up to this one.
    static constexpr int MaxLayers = 8;

private:
    struct Playing;
    struct Layer;
    struct Goal {
        Vector3 position{0};
        Quaternion rotation;
        float positionWeight = 0;
        float rotationWeight = 0;
    };

    struct LookAt {
        Vector3 position{0};
        float weight = 0;
        float bodyWeight = 0;
        float headWeight = 0;
        float clampWeight = 0;
    };
    /// Spine, chest and head, found when first needed, and where each faced in its own space then.
    struct LookAtBone {
        Handle<Transform> bone;
        Vector3 forward{0, 0, -1};
    };

    Layer& LayerAt(int layer);
    const Layer* FindLayer(int layer) const;
    MotionClip& RequireClip(std::string_view name) const;
    Playing Start(std::string_view clipName, float normalizedTime);
    void Advance(float deltaSeconds);
    void SolveIk();
    void SolveLookAt();

    std::vector<Ref<MotionClip>> clips;
    FIELDS(clips)

    std::vector<Layer> layers;
    std::unique_ptr<PoseSlots> slots;
    float speed = 1;
    bool ikPassEnabled = false;
    Goal goals[2];
    /// Upper arm, lower arm and hand of each side, found when first needed.
    Handle<Transform> armBones[2][3];
    LookAt lookAt;
    LookAtBone lookAtBones[3];
    Event<> ikPass;
};

} // namespace Orvel
