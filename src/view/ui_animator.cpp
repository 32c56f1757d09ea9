/*
 * Gathers the animations under a node and plays, stops, skips or awaits those whose tags fit. A
 * call walks the tree, keeps the animations that act at that moment, matches a whole tag or a
 * prefix, and applies one interface method to what is left. No list is kept between calls; only
 * the waiting routine holds one, for as long as the hierarchy's version stands. The particle
 * component at the end is one such animation, reached through the same interface.
 */
#include "view/ui_animator.h"

#include "base/containers/collections.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/particles.h"

namespace Orvel {
namespace UIAnimator {
namespace {

using TagList = const std::vector<std::string>& (IUIAnimation::*)() const;
enum class Match { Whole, Prefix };

bool IsTagged(const IUIAnimation& animation, TagList tags, std::string_view wanted, Match match)
{
    // The prefix "Layer@" fits both "Layer@Enter" and "Layer@Exit", which as whole tags differ. An
    // empty prefix fits any tag, yet an animation with no tags still fails.
    return Any(std::invoke(tags, animation),
               [&](const std::string& tag) { return match == Match::Whole ? tag == wanted : tag.starts_with(wanted); });
}

bool Acts(const Handle<IUIAnimation>& animation)
{
    // The handle is used unchecked, so callers must pass a live one.
    return animation->ActsInInactive() || animation.template As<Component>()->IsActiveInHierarchy();
}

/// Of those found under a node, the ones that act now and have the tag.
Animations Tagged(const Animations& found, TagList tags, std::string_view wanted, Match match)
{
    return Where(found, [&](const Handle<IUIAnimation>& animation) {
        // The null test must come first, since both others dereference the handle, and an earlier
        // pass over the same list may have destroyed its object.
        return animation && Acts(animation) && IsTagged(*animation, tags, wanted, match);
    });
}

Animations Tagged(const SceneMember& parent, TagList tags, std::string_view wanted, Match match)
{
    return Tagged(GetAnimations(parent), tags, wanted, match);
}

void ForEach(const Animations& animations, void (IUIAnimation::*action)())
{
    for (const Handle<IUIAnimation>& animation : animations) {
        // Tested at each step, as the action on one animation may destroy a later one.
        if (animation)
            std::invoke(action, animation);
    }
}

} // namespace

Animations GetAnimations(const SceneMember& parent)
{
    return Where(parent.GetComponentsInChildren<IUIAnimation>(Inactive::Include), &Acts);
}

Animations GetAnimationsByTag(const SceneMember& parent, std::string_view tag)
{
    return Tagged(parent, &IUIAnimation::AnimationTags, tag, Match::Whole);
}

Animations GetAnimationsByPrefix(const SceneMember& parent, std::string_view prefix)
{
    return Tagged(parent, &IUIAnimation::AnimationTags, prefix, Match::Prefix);
}

Animations GetSkipAnimationsByTag(const SceneMember& parent, std::string_view tag)
{
    return Tagged(parent, &IUIAnimation::SkipAnimationTags, tag, Match::Whole);
}

Animations GetSkipAnimationsByPrefix(const SceneMember& parent, std::string_view prefix)
{
    return Tagged(parent, &IUIAnimation::SkipAnimationTags, prefix, Match::Prefix);
}

bool HasAnimation(const SceneMember& parent, std::string_view tag)
{
    return !GetAnimationsByTag(parent, tag).empty();
}

void PlayAnimation(const SceneMember& parent, std::string_view tag, bool isIncludeSkipTag)
{
    // One walk of the tree serves each pass, which asks again which animations act: the one before may have shown or
    // hidden some.
    const Animations found = parent.GetComponentsInChildren<IUIAnimation>(Inactive::Include);
    // For "Layer@Enter" the '@' is at 5, so whatever has a tag starting with "Layer@" is stopped,
    // the animation about to play included. This must precede the play, or it would stop what had
    // just begun. A tag with no '@', or with it in front, has no group and stops nothing.
    if (const size_t at = tag.find('@'); at != std::string_view::npos && at > 0)
        ForEach(Tagged(found, &IUIAnimation::AnimationTags, tag.substr(0, at + 1), Match::Prefix),
                &IUIAnimation::StopAnimation);
    ForEach(Tagged(found, &IUIAnimation::AnimationTags, tag, Match::Whole), &IUIAnimation::PlayAnimation);
    if (isIncludeSkipTag)
        ForEach(Tagged(found, &IUIAnimation::SkipAnimationTags, tag, Match::Whole), &IUIAnimation::SkipAnimation);
}

void PlayAnimation(const SceneMember& parent)
{
    ForEach(GetAnimations(parent), &IUIAnimation::PlayAnimation);
}

void StopAnimation(const SceneMember& parent, std::string_view tag)
{
    ForEach(GetAnimationsByTag(parent, tag), &IUIAnimation::StopAnimation);
}

void SkipAnimationByTag(const SceneMember& parent, std::string_view tag)
{
    ForEach(GetAnimationsByTag(parent, tag), &IUIAnimation::SkipAnimation);
}

Routine WaitForAnimationsByPrefix(Handle<SceneMember> parent, std::string prefix)
{
    // A layer's animations are found by a walk of all that is under it, which this would take at every frame of a long
    // wait; what it finds changes only with the hierarchy. Their tags and whether they play are read at every frame.
    Animations animations;
    // Empty at first, which differs from any version, so the first pass gathers the list.
    std::optional<uint64_t> version;
    const auto isPlaying = [&](const Handle<IUIAnimation>& animation) {
        return animation && IsTagged(*animation, &IUIAnimation::AnimationTags, prefix, Match::Prefix) &&
               animation->IsPlaying();
    };
    while (parent) {
        if (version != HierarchyVersion()) {
            animations = GetAnimations(*parent);
            version = HierarchyVersion();
        }
        // Asked before the first yield: with nothing playing, the routine ends without waiting a
        // frame.
        if (!Any(animations, isPlaying))
            break;
        co_await NextFrame();
    }
}

} // namespace UIAnimator

void UIParticleAnimation::OnWake()
{
    particles = GetComponentsInChildren<ParticleEmitter>();
}

void UIParticleAnimation::PlayAnimation()
{
    // Undoes the hiding that a hard stop leaves behind, before the emitters are started.
    SetActive(true);
    isPlaying = true;
    for (const Handle<ParticleEmitter>& emitter : particles) {
        emitter->Clear();
        emitter->Play();
    }
}

void UIParticleAnimation::StopAnimation()
{
    // Falls at once even for a soft stop, so a wait on this animation does not last until the
    // particles have died out.
    isPlaying = false;
    if (!IsStopsSoftly)
        return SetActive(false);
    for (const Handle<ParticleEmitter>& emitter : particles)
        emitter->Stop();
}

REGISTER_COMPONENT(UIParticleAnimation);

} // namespace Orvel
