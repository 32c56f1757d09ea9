/*
 * Connects scene objects to timelines by matching names. Track binding hands an object or animator
 * to the output tracks that bear the info's name. Clip binding instead sets named references on
 * the director for control and movie clips, and rebuilds the graph if a movie clip matched. Both
 * work from lists of infos, which Setup can fill from whole hierarchies.
 */
#include "stage/timeline/timeline_bindings.h"

#include "base/log.h"
#include "engine/timeline/control_track.h"
#include "engine/timeline/timeline_director.h"
#include "stage/stages/stage_screen.h"
#include "stage/timeline/play_movie_track.h"

namespace Orvel {
namespace {

bool CheckAny(std::span<const BindInfo> infos)
{
    if (infos.empty())
        LogError("What to bind is null or empty.");
    return !infos.empty();
}

bool CheckAsset(const TimelineDirector& director)
{
    if (!director.Asset()) {
        LogError("{} has no Timeline asset. Attach a Timeline to the TimelineDirector's Playable.",
                 director.ObjectName());
    }
    return static_cast<bool>(director.Asset());
}

// Goes through all output tracks without stopping at a match, so tracks that share a name get the
// same object. The info's transform must be set: BindName() may read the name from it, and the
// Object case goes through it.
void SetGenericBinding(TimelineDirector& director, const BindInfo& info)
{
    for (const Ref<Track>& track : director.Asset()->OutputTracks()) {
        if (track->name != info.BindName())
            continue;
        switch (track->ExpectedBinding()) {
        case BindingType::None: break;
        case BindingType::Animator:
            // An info without an animator leaves the track's present binding as it is.
            if (info.animator)
                director.SetBinding(track, info.animator);
            break;
        case BindingType::Object: director.SetBinding(track, info.bindTransform->GetObject()); break;
        case BindingType::Other: LogError("Track type not implemented"); break;
        }
    }
}

// Only the first animation track of that name gets the offset. It is written to the track inside
// the asset, not to the director.
void KeepTransformPosition(const TimelineAsset& asset, const BindInfo& info)
{
    for (const Ref<Track>& track : asset.OutputTracks()) {
        if (const auto animation = track.As<AnimationTrack>(); animation && track->name == info.BindName()) {
            animation->positionOffset = info.bindTransform->LocalPosition();
            return;
        }
    }
}

void BindControlTrack(TimelineDirector& director, std::span<const BindInfo> infos)
{
    for (const Ref<Track>& track : director.Asset()->OutputTracks()) {
        if (!track.As<ControlTrack>())
            continue;
        for (const BindInfo& info : infos) {
            for (const Ref<Clip>& clip : track->clips) {
                // The display name picks the clip, but the reference goes under the clip's target
                // name: a clip shown as "Door" whose target is named "doorRef" has "doorRef" set.
                if (info.bindTransform && clip->displayName == info.BindName())
                    director.SetReference(clip.As<ControlClip>()->target.name, info.bindTransform->GetObject());
            }
        }
    }
}

/// Names each matching movie clip's screen after the info, and points that name at the info's screen.
void BindPlayMovieTrack(TimelineDirector& director, std::span<const BindInfo> infos)
{
    // Collected over all tracks, so that many matches cost one rebuild and none leaves the graph
    // alone.
    bool hasMatched = false;
    for (const Ref<Track>& track : director.Asset()->OutputTracks()) {
        if (!track.As<PlayMovieTrack>())
            continue;
        for (const BindInfo& info : infos) {
            for (const Ref<Clip>& clip : track->clips) {
                // The transform is tested first because BindName() reads it when the info has no
                // name of its own.
                if (!info.bindTransform || clip->displayName != info.BindName())
                    continue;
                clip.As<PlayMovieClip>()->SetExposedName(info.BindName());
                director.SetReference(info.BindName(), info.bindTransform->GetComponent<StageScreenRenderMovie>());
                hasMatched = true;
            }
        }
    }
    // The clips take their screens when they make their behaviours.
    if (hasMatched)
        director.RebuildGraph();
}

} // namespace

// The transform must exist, as the animator is looked up through it. The name may be empty, and
// BindName() then falls back to the object's.
BindInfo::BindInfo(std::string name, Handle<Transform> transform)
    : bindName(std::move(name)), bindTransform(transform), animator(transform->GetComponent<Animator>())
{
}

BindInfo::BindInfo(std::string name, Handle<Animator> animator, bool isKeepTransformPosition)
    : bindName(std::move(name)),
      bindTransform(animator->GetTransform()),
      animator(animator),
      IsKeepTransformPosition(isKeepTransformPosition)
{
}

// Replaces one list and leaves the other as it was. Inactive objects are included, so what is
// hidden at this moment can still be bound. Nothing removes duplicates: a root that lies under
// another root is listed twice.
void Bindings::Setup(std::span<const Handle<Transform>> bindRootTargets, bool isClip)
{
    std::vector<BindInfo>& infos = isClip ? bindClipInfos : bindInfos;
    infos.clear();
    for (const Handle<Transform>& root : bindRootTargets) {
        for (const Handle<Transform>& node : root->GetComponentsInChildren<Transform>(Inactive::Include))
            infos.emplace_back(node);
    }
}

void BindTrackTimeline::Bind(std::span<const Handle<TimelineDirector>> directors, std::span<const BindInfo> infos)
{
    if (!CheckAny(infos))
        return;
    // Each director gets each info, so 2 directors and 3 infos make 6 calls. An info without a
    // transform is logged and the rest still go on.
    for (const Handle<TimelineDirector>& director : directors) {
        for (const BindInfo& info : infos)
            Bind(director, info);
    }
}

void BindTrackTimeline::Bind(Handle<TimelineDirector> director, const BindInfo& info)
{
    if (!info.bindTransform)
        return LogError("What to bind is null.");
    if (!CheckAsset(*director))
        return;
    SetGenericBinding(*director, info);
    if (info.IsKeepTransformPosition)
        KeepTransformPosition(*director->Asset(), info);
}

void BindClipTimeline::Bind(std::span<const Handle<TimelineDirector>> directors, std::span<const BindInfo> infos)
{
    if (!CheckAny(infos))
        return;
    for (const Handle<TimelineDirector>& director : directors)
        Bind(director, infos);
}

void BindClipTimeline::Bind(Handle<TimelineDirector> director, std::span<const BindInfo> infos)
{
    if (!CheckAsset(*director))
        return;
    // Movie clips come second, so that a rebuild they cause already finds the control references
    // set. Infos without a transform are passed over silently in both.
    BindControlTrack(*director, infos);
    BindPlayMovieTrack(*director, infos);
}

} // namespace Orvel
