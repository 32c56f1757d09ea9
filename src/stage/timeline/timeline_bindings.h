#pragma once

#include "engine/scene/engine_object.h"
#include "engine/timeline/animation_track.h"

namespace Orvel {

/// An object, and the name of the tracks or clips that are to work on it.
struct BindInfo {
    BindInfo() = default;
    explicit BindInfo(Handle<Transform> transform) : BindInfo("", transform) {}
    BindInfo(std::string name, Handle<Transform> transform);
    BindInfo(std::string name, Handle<Animator> animator, bool isKeepTransformPosition);

    /// The object's own name, unless another is given.
    const std::string& BindName() const { return bindName.empty() ? bindTransform->ObjectName() : bindName; }

    std::string bindName;
    Handle<Transform> bindTransform;
    Handle<Animator> animator;
    /// Has the animation track play around where the object stands.
    bool IsKeepTransformPosition = false;
    FIELDS(bindName, bindTransform, animator, IsKeepTransformPosition)
};

/// What a scene offers the timelines that are played in it.
struct Bindings {
    std::vector<BindInfo> bindInfos;
    std::vector<BindInfo> bindClipInfos;
    FIELDS(bindInfos, bindClipInfos)

    bool AnyBindings() const { return !bindInfos.empty(); }
    bool AnyBindingClips() const { return !bindClipInfos.empty(); }

    /// Offers the roots and everything under them, to clips or else to tracks.
    void Setup(std::span<const Handle<Transform>> bindRootTargets, bool isClip);
    void Reset() { *this = {}; }
};

/// Binds tracks to objects by name.
namespace BindTrackTimeline {

void Bind(std::span<const Handle<TimelineDirector>> directors, std::span<const BindInfo> infos);
void Bind(Handle<TimelineDirector> director, const BindInfo& info);

} // namespace BindTrackTimeline

/// Binds clips to objects by name.
namespace BindClipTimeline {

void Bind(std::span<const Handle<TimelineDirector>> directors, std::span<const BindInfo> infos);
void Bind(Handle<TimelineDirector> director, std::span<const BindInfo> infos);

} // namespace BindClipTimeline

} // namespace Orvel
