#pragma once

#include "view/animation/tween_animations.h"

namespace Orvel {

class ParticleEmitter;

/// Finds, plays, stops and skips the animations on and under a node, by tag.
///
/// Tags such as "Layer@Enter" and "Layer@Exit" form a group, of which only one plays at a time.
namespace UIAnimator {

using Animations = std::vector<Handle<IUIAnimation>>;

/// In hierarchy order. Of those on inactive nodes, only the ones that act there.
Animations GetAnimations(const SceneMember& parent);
Animations GetAnimationsByTag(const SceneMember& parent, std::string_view tag);
Animations GetAnimationsByPrefix(const SceneMember& parent, std::string_view prefix);
Animations GetSkipAnimationsByTag(const SceneMember& parent, std::string_view tag);
Animations GetSkipAnimationsByPrefix(const SceneMember& parent, std::string_view prefix);
bool HasAnimation(const SceneMember& parent, std::string_view tag);

/// Stops the rest of the tag's group first. With `isIncludeSkipTag`, then skips those that have it as a skip tag.
void PlayAnimation(const SceneMember& parent, std::string_view tag, bool isIncludeSkipTag = false);
/// Plays them all.
void PlayAnimation(const SceneMember& parent);
void StopAnimation(const SceneMember& parent, std::string_view tag);
void SkipAnimationByTag(const SceneMember& parent, std::string_view tag);

/// Also ends when the node is gone.
Routine WaitForAnimationsByPrefix(Handle<SceneMember> parent, std::string prefix);

} // namespace UIAnimator

/// Plays the particle emitters on and under its node as an animation. It counts as playing until it is first stopped.
class UIParticleAnimation final : public TaggedAnimation {
public:
    /// Stopping lets the particles die out, instead of hiding the node.
    bool IsStopsSoftly = false;

    bool ActsInInactive() const override { return true; }
    bool IsPlaying() const override { return isPlaying; }
    void PlayAnimation() override;
    void StopAnimation() override;
    /// Particles have no end to jump to.
    void SkipAnimation() override {}

    void OnWake() override;

private:
    bool isPlaying = true;
    std::vector<Handle<ParticleEmitter>> particles;
};

} // namespace Orvel
