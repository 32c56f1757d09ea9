/*
 * Plays keyframes and an animator's motions on the objects that a track is bound to. The curves of
 * its clips become layers, grouped by path and property, and each group gives a channel for each
 * target that has the property. Binding only marks the channels as out of date; the next frame
 * finds them again. Each frame first poses the animators from the motion clips and then writes the
 * channels. `CheckTarget` uses the same grouping and lookup to refuse an unsuitable object.
 */
#include "engine/timeline/animation_track.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "base/numbers/numeric.h"
#include "engine/layout/markup.h"
#include "engine/layout/values.h"
#include "engine/timeline/animated_property.h"
#include "engine/timeline/behaviours.h"

namespace Orvel {
namespace {

/// One clip's curve for one property.
struct Layer {
    // Both pointers lead into the track's clips, so a clip's curves must not be added to or
    // removed while layers exist.
    const AnimationClip* clip;
    const AnimationClip::PropertyCurve* source;
    /// Zero unless it loops.
    double period;

    const Curve& GetCurve() const { return source->curve; }
    // A clip that starts at 2 and whose first key is at 0.5 takes over at 2.5; until then the
    // layer before it goes on. The curve must have a key.
    double TakesOverAt() const { return clip->start + GetCurve().Keys().front().time; }
    double CurveTime(double time) const
    {
        // Past the clip's end the time stays at its duration, which holds the last value. A
        // looping clip wraps: with start 1, period 2 and duration 10, time 6 is 5 into the clip
        // and reads the curve at 1. Times before the start are negative and are not wrapped.
        const double local = std::min(time - clip->start, clip->duration);
        return period > 0 && local > 0 ? std::fmod(local, period) : local;
    }
};

/// One property of one object, with every curve that it has, in the order in which they take over.
struct Channel {
    AnimatedProperty property;
    std::vector<Layer> layers;
    Handle<Animator> animator;
    /// The place of the target among the track's.
    int targetIndex = 0;
    bool isRootPosition = false;
    std::optional<Vector4> shownNumbers;
    const Keyframe* shownKey = nullptr;

    // Each further target runs later: with a stagger of 0.2, the target at index 3 sees track time
    // 2 as 1.4.
    double TimeOf(const Layer& layer, double trackTime) const { return trackTime - layer.clip->stagger * targetIndex; }

    // Searches from the last layer back to the latest that has taken over. The first layer is the
    // fallback, so its curve is also sampled before its own first key. It needs at least one
    // layer.
    size_t LayerAt(double trackTime) const
    {
        size_t index = layers.size() - 1;
        while (index > 0 && TimeOf(layers[index], trackTime) < layers[index].TakesOverAt())
            --index;
        return index;
    }

    // Blends a layer over whatever the layers below it give at the same time. With 10 below, 20
    // here, a blend of 0.5 and 0.125 gone since the takeover, the weight is 0.25 and the result
    // 12.5.
    Vector4 Sample(size_t index, double trackTime) const
    {
        const Layer& layer = layers[index];
        const double time = TimeOf(layer, trackTime);
        const Vector4 value = layer.GetCurve().Sample(layer.CurveTime(time));
        const double sinceTakeover = time - layer.TakesOverAt();
        // The test for a blend of zero or less also keeps the division below from dividing by
        // zero.
        if (index == 0 || sinceTakeover >= layer.clip->blendIn || layer.clip->blendIn <= 0)
            return value;
        // The recursion lets an earlier layer still be blending itself, and ends at layer 0. Since
        // clips may have different staggers, that earlier layer may not have taken over yet for
        // this target; its weight is then clamped to 0.
        const Vector4 before = Sample(index - 1, trackTime);
        return before + (value - before) * Clamp01(static_cast<float>(sinceTakeover / layer.clip->blendIn));
    }

    void Show(double trackTime, Vector3 positionOffset)
    {
        const size_t index = LayerAt(trackTime);
        if (property.setText) {
            const Layer& layer = layers[index];
            const Keyframe& key = layer.GetCurve().KeyAt(layer.CurveTime(TimeOf(layer, trackTime)));
            // Keys are compared by address, so text is written once on arriving at a key, and
            // again at the next key even if the text is the same.
            if (std::exchange(shownKey, &key) != &key)
                property.setText(key.text);
            return;
        }
        const Vector4 value = Sample(index, trackTime) + (isRootPosition ? Vector4(positionOffset, 0) : Vector4(0));
        // The exchange stands first so that the shown value is recorded for poses too. It starts
        // empty, which makes the first value count as a change.
        if (std::exchange(shownNumbers, value) != value || property.isPose)
            property.setNumbers(value);
    }
};

/// The track's curves, grouped by what they animate.
std::vector<std::vector<Layer>> LayersOf(const Track& track)
{
    std::vector<Layer> all;
    for (const Ref<Clip>& anyClip : track.clips) {
        // A cast to a reference throws `std::bad_cast` if the clip is of another kind.
        const auto& clip = dynamic_cast<const AnimationClip&>(*anyClip);
        // The period belongs to the clip, not to the curve: curves that end at 1 and 2 both repeat
        // every 2, and so stay in step.
        const double period = clip.loop ? clip.KeysDuration() : 0;
        for (const AnimationClip::PropertyCurve& source : clip.curves)
            all.push_back({&clip, &source, period});
    }

    std::vector<std::vector<Layer>> groups;
    const auto nameOf = [](const Layer& layer) { return layer.source->path + ':' + layer.source->property; };
    // `LayerAt` relies on this order when it searches from the end.
    for (const auto& [name, layers] : GroupBy(all, nameOf))
        groups.push_back(OrderBy(layers, &Layer::TakesOverAt));
    return groups;
}

/// Nothing when the target lacks that descendant: one motion serves models with different bones.
std::optional<AnimatedProperty> FindProperty(const SceneMember& target, const Layer& layer)
{
    const auto& [path, property, curve] = *layer.source;
    const Handle<Transform> node = path.empty() ? target.GetTransform() : target.GetTransform()->Find(path);
    // A missing node gives nothing, but a node without the property makes `Find` throw.
    return node ? std::optional(AnimatedProperty::Find(*node->GetObject(), property, curve)) : std::nullopt;
}

/// The clips of a track that play motions of the bound animators, in order.
std::vector<const AnimationClip*> MotionClipsOf(const Track& track)
{
    std::vector<const AnimationClip*> found;
    for (const Ref<Clip>& anyClip : track.clips) {
        const auto& clip = dynamic_cast<const AnimationClip&>(*anyClip);
        if (!clip.motion.empty())
            found.push_back(&clip);
    }
    return OrderBy(found, [](const AnimationClip* clip) { return clip->start; });
}

/// Poses an animator as the motion clips are at the track's time: the last that has begun, blending in over the one
/// before it. Before the first, it shows the first's start; after the last, the last's end.
void ShowMotions(Animator& animator, std::span<const AnimationClip* const> clips, double trackTime, int targetIndex)
{
    // Holds the motion at its start before the clip and at the clip's duration after it. A motion
    // of length 0 is not wrapped, since `fmod` by zero gives no number.
    const auto localTime = [&](const AnimationClip& clip, const MotionClip& motion) {
        const double since = std::clamp(trackTime - clip.stagger * targetIndex - clip.start, 0.0, clip.duration);
        const double length = motion.Length();
        return static_cast<float>(clip.loop && length > 0 ? std::fmod(since, length) : since);
    };
    // Stops at the first clip that has yet to begin for this target, which works because
    // `MotionClipsOf` sorts by start.
    size_t current = 0;
    while (current + 1 < clips.size() &&
           clips[current + 1]->start + clips[current + 1]->stagger * targetIndex <= trackTime)
        ++current;
    const AnimationClip& shown = *clips[current];
    const AnimationClip* before = current > 0 ? clips[current - 1] : nullptr;
    // Looked up once a frame each, since an animator searches its motions by name.
    const Ref<MotionClip> shownMotion = animator.FindClip(shown.motion);
    const Ref<MotionClip> beforeMotion = before ? animator.FindClip(before->motion) : nullptr;
    // With either motion missing the animator is left as it is, rather than posed by half a blend.
    if (!shownMotion || (before && !beforeMotion))
        return;
    const double sinceStart = trackTime - shown.stagger * targetIndex - shown.start;
    const bool blending = before && shown.blendIn > 0 && sinceStart < shown.blendIn;
    // The earlier motion must be sampled first, because the later one is then laid over it by
    // weight: 0.1 into a blend of 0.4 gives 0.25. Only two motions take part, unlike the layers of
    // a channel.
    if (blending)
        animator.Sample(*beforeMotion, localTime(*before, *beforeMotion));
    const float weight = blending ? Clamp01(static_cast<float>(sinceStart / shown.blendIn)) : 1.0f;
    animator.Sample(*shownMotion, localTime(shown, *shownMotion), weight);
}

class AnimationMixer final : public TrackMixer {
public:
    void OnBind() override { needsChannels = true; }

    void OnFrame() override
    {
        // The flag is cleared before the search, so a search that throws is not repeated at each
        // frame.
        if (std::exchange(needsChannels, false))
            FindChannels();
        const Vector3 offset = static_cast<const AnimationTrack&>(GetTrack()).positionOffset;
        for (size_t index = 0; index < motionTargets.size() && !motionClips.empty(); ++index) {
            const Handle<Animator>& animator = motionTargets[index];
            if (animator && animator->IsEnabled())
                ShowMotions(*animator, motionClips, Time(), static_cast<int>(index));
        }
        // Channels come after the motions, so a curve has the last word on a bone that both move.
        // A disabled animator holds back its target's curves as well as its motions; a target
        // without one is not held back.
        for (Channel& channel : channels) {
            if (!channel.animator || channel.animator->IsEnabled())
                channel.Show(Time(), offset);
        }
    }

private:
    void FindChannels()
    {
        motionClips = MotionClipsOf(GetTrack());
        motionTargets.clear();
        for (const Handle<SceneMember>& target : Bindings()) {
            // A target that is gone or has no animator still takes a place, so that the index
            // stays the target's own and the stagger comes out right.
            motionTargets.push_back(target ? target->GetComponent<Animator>() : nullptr);
            for (const AnimationClip* clip : motionClips) {
                if (motionTargets.back() && !motionTargets.back()->FindClip(clip->motion))
                    LogWarning("\"{}\" has no motion {}", target->ObjectName(), clip->motion);
            }
        }
        channels.clear();
        for (const std::vector<Layer>& layers : LayersOf(GetTrack())) {
            for (int index = 0; index < Count(Bindings()); ++index)
                RunGuarded("Binding an animation", [&] { AddChannel(layers, index); });
        }
    }

    void AddChannel(const std::vector<Layer>& layers, int targetIndex)
    {
        const Handle<SceneMember>& target = Bindings()[targetIndex];
        // The layers share a path and a property, so the first stands for them all, and the width
        // of its curve settles how the property is written.
        std::optional<AnimatedProperty> property = target ? FindProperty(*target, layers.front()) : std::nullopt;
        if (!property)
            return;
        // Only a curve named "position" on the target itself gets the track's offset; "x", "y" and
        // "z", and the curves of descendants, do not.
        const AnimationClip::PropertyCurve& source = *layers.front().source;
        channels.push_back({.property = std::move(*property),
                            .layers = layers,
                            .animator = target->GetComponent<Animator>(),
                            .targetIndex = targetIndex,
                            .isRootPosition = source.path.empty() && source.property == "position"});
    }

    std::vector<Channel> channels;
    std::vector<const AnimationClip*> motionClips;
    /// By the place of their target among the track's.
    std::vector<Handle<Animator>> motionTargets;
    bool needsChannels = true;
};

// An empty result stands for steps, which is why "Step" is caught before the name is looked up
// among the values of `Ease`. Without the attribute the ease is linear.
std::optional<Ease> DefaultEaseOf(const Markup& element)
{
    const std::string* name = element.Find("ease");
    std::optional<Ease> ease = Ease::Linear;
    if (name && *name == "Step")
        ease.reset();
    else if (name)
        element.Blame("ease", [&] { ease = Ease{LayoutValues::ParseEnumerator(*name, EnumTableOf<Ease>())}; });
    return ease;
}

} // namespace

REGISTER_CLIP("animate", AnimationClip, AnimationTrack);

// The latest last key of the curves: ends at 1.5 and 2 give 2. It is 0 for a clip without curves.
double AnimationClip::KeysDuration() const
{
    double last = 0;
    for (const PropertyCurve& source : curves)
        last = std::max(last, source.curve.Keys().back().time);
    return last;
}

std::optional<double> AnimationClip::NaturalDuration() const
{
    // Neither a loop nor a motion has an end that the keys could tell, so such a clip gives no
    // duration of its own.
    return loop || !motion.empty() ? std::nullopt : std::optional(KeysDuration());
}

// Takes each attribute left over as a curve named after its property. One on the clip's own
// element gets an empty path; "rotation" on a part whose path is "Arm" animates the rotation of
// that descendant. The clip's ease also serves its parts.
void AnimationClip::ReadRest(const Markup& rest)
{
    const std::optional<Ease> ease = DefaultEaseOf(rest);
    const auto readCurves = [&](const Markup& element, const std::string& path, std::string_view notACurve) {
        for (const auto& [name, text] : element.attributes) {
            if (name != notACurve)
                element.Blame(name, [&] { curves.push_back({path, name, Curve::Parse(text, ease)}); });
        }
    };

    readCurves(rest, "", "ease");
    for (const Markup& part : rest.children) {
        if (part.tag != "part")
            part.Fail("<animate> holds only <part>");
        readCurves(part, part.Require("path"), "path");
    }
}

Ref<TrackMixer> AnimationTrack::CreateMixer(TimelineDirector&)
{
    return New<AnimationMixer>();
}

// Stricter than binding, which passes over a target that lacks a part: here that throws, as does
// an unknown property. It goes through `AnimatedProperty::Find`, so checking may itself add
// components to the object.
void AnimationTrack::CheckTarget(EngineObject& object) const
{
    if (!MotionClipsOf(*this).empty() && !object.GetComponent<Animator>())
        throw std::invalid_argument(fmt::format("\"{}\" has no Animator to play motions", object.Name()));
    for (const std::vector<Layer>& layers : LayersOf(*this)) {
        for (const Layer& layer : layers) {
            if (!FindProperty(object, layer))
                throw std::invalid_argument(fmt::format("\"{}\" has no part {}", object.Name(), layer.source->path));
        }
    }
}

} // namespace Orvel
