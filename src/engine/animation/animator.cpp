/*
 * Plays motion clips on layers and then turns bones towards look-at and hand targets. Woken
 * animators sit in a shared list that two frame hooks walk: AnimateAll calls Advance, which moves
 * the layers' times on and blends their clips through the pose slots, and SolveAllIk calls
 * SolveIk, which adjusts the bones as they then stand. Play and CrossFade only set up a layer; its
 * clip is first blended at the next Advance. Layers point at clips without owning them, so the
 * clip list must keep them alive.
 */
#include "engine/animation/animator.h"

#include "base/log.h"
#include "base/numbers/numeric.h"
#include "engine/animation/pose_slots.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

#include <glm/geometric.hpp>

#include <numbers>

#include <fmt/core.h>

namespace Orvel {

/// One clip as it plays on a layer.
struct Animator::Playing {
    const MotionClip* clip = nullptr;
    /// Seconds since it started, not wrapped.
    float time = 0;

    explicit operator bool() const { return clip != nullptr; }
    // A looping clip of 2 s at time 5 is sampled at 1; one that does not loop stays at 2. Negative
    // times and clips without length give 0, so fmod never gets a zero divisor.
    float ClipTime() const
    {
        const float length = clip->Length();
        if (length <= 0)
            return 0;
        return clip->loop ? std::fmod(std::max(time, 0.0f), length) : std::clamp(time, 0.0f, length);
    }
};

struct Animator::Layer {
    Playing from;
    Playing to;
    float fadeSeconds = 0;
    float fadeElapsed = 0;
    float weight = 1;

    /// The share of `to`, the rest being `from`'s.
    float Fade() const { return fadeSeconds > 0 ? Clamp01(fadeElapsed / fadeSeconds) : 1.0f; }
    bool IsActive() const { return static_cast<bool>(to); }
};

namespace {

// The pointers are not owned: OnWake adds one and OnDestroy has to take it out, or the hooks would
// follow a dangling pointer.
std::vector<Animator*>& LiveAnimators()
{
    static std::vector<Animator*> animators;
    return animators;
}

const ShutdownHook forgetAnimators([] { LiveAnimators().clear(); });

const FrameHook animationHook(FramePhase::Animation, [] { Animator::AnimateAll(Time::Delta()); });
const FrameHook ikHook(FramePhase::InverseKinematics, [] { Animator::SolveAllIk(); });

// The index serves goals, armBones and ArmBones alike, so the left side must stay first in each of
// them.
int GoalIndex(AvatarIkGoal goal)
{
    return goal == AvatarIkGoal::LeftHand ? 0 : 1;
}

constexpr std::string_view ArmBones[2][3] = {{"UpperArm_L", "LowerArm_L", "Hand_L"},
                                             {"UpperArm_R", "LowerArm_R", "Hand_R"}};

/// What a look-at turns: the body's two bones, then the head.
constexpr std::string_view LookAtBones[3] = {"Spine", "Chest", "Head"};

// In radians. Rounding can push the cosine just past 1, where acos gives NaN, hence the clamp; a
// vector of no length gives 0.
float AngleBetween(Vector3 a, Vector3 b)
{
    const float lengths = glm::length(a) * glm::length(b);
    return lengths > 0 ? std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)) : 0.0f;
}

/// Turns the upper and lower bone of a limb so that its end reaches `target`, keeping the plane that it bends in.
void SolveTwoBones(Transform& upper, Transform& lower, Transform& end, Vector3 target)
{
    constexpr float Slack = 1e-4f;
    const Vector3 a = upper.Position();
    const Vector3 b = lower.Position();
    const Vector3 c = end.Position();
    const float upperLength = glm::length(b - a);
    const float lowerLength = glm::length(c - b);
    if (upperLength < Slack || lowerLength < Slack)
        return;
    // A target too far away is approached with the limb almost straight: bones of 0.3 and 0.25
    // reach for 0.5499 at most. The lower bound keeps the division by reach away from zero.
    const float reach = std::clamp(glm::length(target - a), Slack, upperLength + lowerLength - Slack);

    const float shoulderNow = AngleBetween(c - a, b - a);
    const float elbowNow = AngleBetween(a - b, c - b);
    // Law of cosines on the three side lengths. With bones of 3 and 4 and a reach of 5, the
    // shoulder gets acos(0.6), about 53 degrees, and the elbow acos(0), 90 degrees.
    const float shoulderWanted = std::acos(
        std::clamp((lowerLength * lowerLength - upperLength * upperLength - reach * reach) / (-2 * upperLength * reach),
                   -1.0f, 1.0f));
    const float elbowWanted = std::acos(std::clamp(
        (reach * reach - upperLength * upperLength - lowerLength * lowerLength) / (-2 * upperLength * lowerLength),
        -1.0f, 1.0f));

    // The normal of the plane through shoulder, elbow and hand. A straight limb has no such plane,
    // so the upper bone's own Z axis helps to pick one; if that lies along the limb too, the limb
    // is left alone.
    Vector3 bendAxis = glm::cross(c - a, b - a);
    if (glm::length(bendAxis) < Slack)
        bendAxis = glm::cross(c - a, upper.Rotation() * Vector3(0, 0, 1));
    if (glm::length(bendAxis) < Slack)
        return;
    bendAxis = glm::normalize(bendAxis);

    // The turns are multiplied on the right of the local rotations, so the world axis must first
    // be brought into each bone's own frame.
    const Quaternion upperWorld = upper.Rotation();
    const Quaternion lowerWorld = lower.Rotation();
    const Quaternion openShoulder =
        Quaternion::AngleAxis((shoulderWanted - shoulderNow) * DegreesPerRadian, upperWorld.Inverse() * bendAxis);
    const Quaternion openElbow =
        Quaternion::AngleAxis((elbowWanted - elbowNow) * DegreesPerRadian, lowerWorld.Inverse() * bendAxis);
    upper.SetLocalRotation(upper.LocalRotation() * openShoulder);
    lower.SetLocalRotation(lower.LocalRotation() * openElbow);

    // With the elbow bent to the reach, the limb swings about its root onto the target.
    const Vector3 reached = end.Position() - a;
    const Vector3 wanted = target - a;
    const Vector3 swingAxis = glm::cross(reached, wanted);
    if (glm::length(swingAxis) < Slack * Slack)
        return;
    const Quaternion swing =
        Quaternion::AngleAxis(AngleBetween(reached, wanted) * DegreesPerRadian, upper.Rotation().Inverse() * swingAxis);
    upper.SetLocalRotation(upper.LocalRotation() * swing);
}

} // namespace

REGISTER_COMPONENT(Animator);

// Defined here, where pose_slots.h is included, because a unique_ptr can only delete a complete
// type.
Animator::Animator() : slots(std::make_unique<PoseSlots>()) {}
Animator::~Animator() = default;

void Animator::OnWake()
{
    LiveAnimators().push_back(this);
}

void Animator::OnDestroy()
{
    std::erase(LiveAnimators(), this);
}

Ref<MotionClip> Animator::FindClip(std::string_view name) const
{
    for (const Ref<MotionClip>& clip : clips) {
        if (clip->name == name)
            return clip;
    }
    return nullptr;
}

// Clip names stay unique, since a newcomer replaces the clip of the same name. A replacement drops
// all layers together with their weights, whichever clips they were playing.
void Animator::AddClips(std::span<const Ref<MotionClip>> more)
{
    for (const Ref<MotionClip>& clip : more) {
        if (std::erase_if(clips, [&](const Ref<MotionClip>& known) { return known->name == clip->name; }) > 0) {
            // A layer may still play the clip that goes.
            layers.clear();
            slots->Clear();
        }
        clips.push_back(clip);
    }
}

MotionClip& Animator::RequireClip(std::string_view name) const
{
    const Ref<MotionClip> clip = FindClip(name);
    if (!clip)
        throw std::invalid_argument(fmt::format("The animator of \"{}\" has no motion \"{}\"", ObjectName(), name));
    return *clip;
}

// Grows the list on demand: asking for layer 2 first also creates 0 and 1, idle and with weight 1.
Animator::Layer& Animator::LayerAt(int layer)
{
    if (layer < 0 || layer > MaxLayers)
        throw std::out_of_range(fmt::format("An animator has no layer {}", layer));
    if (static_cast<int>(layers.size()) <= layer)
        layers.resize(static_cast<size_t>(layer) + 1);
    return layers[static_cast<size_t>(layer)];
}

const Animator::Layer* Animator::FindLayer(int layer) const
{
    return layer >= 0 && layer < static_cast<int>(layers.size()) ? &layers[static_cast<size_t>(layer)] : nullptr;
}

// Callers run this before LayerAt, so an unknown name throws while the layer is still as it was.
// normalizedTime counts in clip lengths: 0.5 of a 4 s clip starts at 2 s.
Animator::Playing Animator::Start(std::string_view clipName, float normalizedTime)
{
    const MotionClip& clip = RequireClip(clipName);
    slots->Bind(*GetTransform(), clip);
    return {.clip = &clip, .time = normalizedTime * clip.Length()};
}

void Animator::Play(std::string_view clipName, int layer, float normalizedTime)
{
    Playing playing = Start(clipName, normalizedTime);
    Layer& target = LayerAt(layer);
    target.from = {};
    target.to = playing;
    target.fadeSeconds = target.fadeElapsed = 0;
}

// A clip that is already fully shown runs on instead of restarting. When a new fade cuts in 0.1 s
// into one of 0.25 s, Fade() is 0.4, so the older clip stays as `from` and the half-shown one is
// dropped; from 0.5 on, the newer one is kept instead.
void Animator::CrossFade(std::string_view clipName, float seconds, int layer, float normalizedTime)
{
    Playing playing = Start(clipName, normalizedTime);
    Layer& target = LayerAt(layer);
    if (target.to.clip == playing.clip && target.Fade() >= 1)
        return;
    // A fade that is cut short goes on from the clip that was showing most.
    target.from = target.Fade() >= 0.5f || !target.from ? target.to : target.from;
    target.to = playing;
    target.fadeSeconds = std::max(seconds, 0.0f);
    target.fadeElapsed = 0;
}

void Animator::Stop(int layer)
{
    if (layer >= 0 && layer < static_cast<int>(layers.size()))
        layers[static_cast<size_t>(layer)] = Layer{.weight = layers[static_cast<size_t>(layer)].weight};
}

// An empty name matches whatever clip is on the layer. A clip that does not loop still counts as
// playing after its end, because reaching the end does not empty `to`.
bool Animator::IsPlaying(std::string_view clipName, int layer) const
{
    const Layer* found = FindLayer(layer);
    return found && found->IsActive() && (clipName.empty() || found->to.clip->name == clipName);
}

std::string_view Animator::CurrentClip(int layer) const
{
    const Layer* found = FindLayer(layer);
    return found && found->IsActive() ? std::string_view(found->to.clip->name) : std::string_view();
}

float Animator::NormalizedTime(int layer) const
{
    const Layer* found = FindLayer(layer);
    if (!found || !found->IsActive())
        return 0;
    const float length = found->to.clip->Length();
    return length > 0 ? found->to.time / length : 0.0f;
}

float Animator::LayerWeight(int layer) const
{
    const Layer* found = FindLayer(layer);
    return layer == 0 || !found ? 1.0f : found->weight;
}

void Animator::SetLayerWeight(int layer, float weight)
{
    if (layer != 0)
        LayerAt(layer).weight = Clamp01(weight);
}

void Animator::Sample(std::string_view clipName, float seconds, float weight)
{
    Sample(RequireClip(clipName), seconds, weight);
}

void Animator::Sample(const MotionClip& clip, float seconds, float weight)
{
    slots->SampleInto(slots->Bind(*GetTransform(), clip), clip, seconds, Clamp01(weight));
}

void Animator::Rebind()
{
    slots->Clear();
}

void Animator::Advance(float deltaSeconds)
{
    const float step = deltaSeconds * speed;
    bool any = false;
    for (Layer& layer : layers) {
        if (!layer.IsActive())
            continue;
        any = true;
        layer.to.time += step;
        if (layer.from)
            layer.from.time += step;
        layer.fadeElapsed += step;
        if (layer.from && layer.Fade() >= 1)
            layer.from = {};
    }
    if (!any)
        return;

    slots->BeginPose();
    for (size_t index = 0; index < layers.size(); ++index) {
        const Layer& layer = layers[index];
        if (!layer.IsActive())
            continue;
        slots->BeginLayer();
        // At a fade of 0.25, `from` counts for 0.75 and `to` for 0.25. A fade begun on an idle
        // layer has no `from`, so `to` alone is accumulated, with the fade as its weight.
        const float fade = layer.Fade();
        Transform& root = *GetTransform();
        if (layer.from)
            slots->Accumulate(slots->Bind(root, *layer.from.clip), *layer.from.clip, layer.from.ClipTime(), 1 - fade);
        slots->Accumulate(slots->Bind(root, *layer.to.clip), *layer.to.clip, layer.to.ClipTime(), fade);
        slots->EndLayer(index == 0 ? 1.0f : layer.weight);
    }
    slots->EndPose();
}

void Animator::SetIkPosition(AvatarIkGoal goal, Vector3 position)
{
    goals[GoalIndex(goal)].position = position;
}

void Animator::SetIkPositionWeight(AvatarIkGoal goal, float weight)
{
    goals[GoalIndex(goal)].positionWeight = Clamp01(weight);
}

void Animator::SetIkRotation(AvatarIkGoal goal, Quaternion rotation)
{
    goals[GoalIndex(goal)].rotation = rotation;
}

void Animator::SetIkRotationWeight(AvatarIkGoal goal, float weight)
{
    goals[GoalIndex(goal)].rotationWeight = Clamp01(weight);
}

void Animator::SetLookAtPosition(Vector3 position)
{
    lookAt.position = position;
}

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float /*eyesWeight*/,
                               float clampWeight)
{
    lookAt.weight = Clamp01(weight);
    lookAt.bodyWeight = Clamp01(bodyWeight);
    lookAt.headWeight = Clamp01(headWeight);
    lookAt.clampWeight = Clamp01(clampWeight);
}

void Animator::SolveLookAt()
{
    // Taking the request also resets it: position and weights hold for one pass and must be set
    // again for the next, whereas the hand goals stay until changed.
    const LookAt look = std::exchange(lookAt, {});
    if (look.weight <= 0)
        return;
    for (size_t index = 0; index < std::size(lookAtBones); ++index) {
        LookAtBone& found = lookAtBones[index];
        // The forward is measured once, in the pose the bone has when it is found, and then kept;
        // a missing bone is looked for again next time.
        if (found.bone)
            continue;
        found.bone = PoseSlots::FindNode(*GetTransform(), LookAtBones[index]);
        // The model faces its root's -Z; seen from the bone as it stands now, that is its forward.
        if (found.bone)
            found.forward = found.bone->Rotation().Inverse() * (GetTransform()->Rotation() * Vector3(0, 0, -1));
    }
    const Handle<Transform>& head = lookAtBones[2].bone;
    if (!head)
        return;
    // A clampWeight of 0 allows a turn of 180 degrees, 0.5 allows 90 and 1 none.
    const float maxAngle = (1 - look.clampWeight) * std::numbers::pi_v<float>;
    const float shares[3] = {look.weight * look.bodyWeight / 2, look.weight * look.bodyWeight / 2,
                             look.weight * look.headWeight};
    for (size_t index = 0; index < std::size(lookAtBones); ++index) {
        const LookAtBone& found = lookAtBones[index];
        if (!found.bone || shares[index] <= 0)
            continue;
        Transform& bone = *found.bone;
        // Read afresh for each bone, so that turns already made further down the body count. The
        // direction to the target is taken from the head for all three bones.
        const Vector3 forward = bone.Rotation() * found.forward;
        const Vector3 toTarget = look.position - head->Position();
        const float angle = AngleBetween(forward, toTarget);
        if (angle < 1e-5f)
            continue;
        Quaternion turn = Quaternion::FromTo(forward, toTarget);
        // A turn of 120 degrees under a limit of 90 is slerped by 0.75, which leaves 90.
        if (angle > maxAngle)
            turn = Quaternion::Slerp({}, turn, maxAngle / angle);
        bone.SetRotation(Quaternion::Slerp({}, turn, shares[index]) * bone.Rotation());
    }
}

// ikPass goes first so that what it calls can set targets for this very pass. The look-at comes
// before the arms because turning the spine or chest would carry hands that were already placed
// off their targets.
void Animator::SolveIk()
{
    ikPass.Invoke();
    SolveLookAt();
    for (int side = 0; side < 2; ++side) {
        const Goal& goal = goals[side];
        if (goal.positionWeight <= 0 && goal.rotationWeight <= 0)
            continue;
        Handle<Transform>* limb = armBones[side];
        if (!limb[0] || !limb[1] || !limb[2]) {
            for (int bone = 0; bone < 3; ++bone)
                limb[bone] = PoseSlots::FindNode(*GetTransform(), ArmBones[side][bone]);
            if (!limb[0] || !limb[1] || !limb[2])
                continue;
        }
        Transform& hand = *limb[2];
        if (goal.positionWeight > 0) {
            // The weight moves the target, not the joint angles: at 0.5 the hand reaches for the
            // midpoint between its present position and the goal.
            const Vector3 from = hand.Position();
            SolveTwoBones(*limb[0], *limb[1], hand, from + (goal.position - from) * goal.positionWeight);
        }
        // Set after the arm is solved, since turning the arm bones carries the hand with them.
        if (goal.rotationWeight > 0)
            hand.SetRotation(Quaternion::Slerp(hand.Rotation(), goal.rotation, goal.rotationWeight));
    }
}

void Animator::AnimateAll(float deltaSeconds)
{
    // An animator that is woken or destroyed meanwhile changes the list, so go by index.
    std::vector<Animator*>& animators = LiveAnimators();
    for (size_t index = 0; index < animators.size(); ++index) {
        Animator& animator = *animators[index];
        if (animator.IsActiveAndEnabled())
            RunGuarded("Animating", [&] { animator.Advance(deltaSeconds); });
    }
}

// Without ikPassEnabled an animator's goals have no effect, and a look-at request stays pending
// until a pass takes it.
void Animator::SolveAllIk()
{
    std::vector<Animator*>& animators = LiveAnimators();
    for (size_t index = 0; index < animators.size(); ++index) {
        Animator& animator = *animators[index];
        if (animator.IsActiveAndEnabled() && animator.ikPassEnabled)
            RunGuarded("Solving the hands", [&] { animator.SolveIk(); });
    }
}

} // namespace Orvel
