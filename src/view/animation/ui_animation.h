#pragma once

#include <string>
#include <vector>

namespace Orvel {

/// An animation that a view or a screen finds, plays, stops and skips by tag.
class IUIAnimation {
public:
    virtual const std::vector<std::string>& AnimationTags() const = 0;
    /// When one of these is played, this animation jumps to its end.
    virtual const std::vector<std::string>& SkipAnimationTags() const = 0;
    /// Whether it is found even on an inactive node.
    virtual bool ActsInInactive() const = 0;
    virtual bool IsPlaying() const = 0;
    virtual void PlayAnimation() = 0;
    virtual void StopAnimation() = 0;
    virtual void SkipAnimation() = 0;

protected:
    ~IUIAnimation() = default;
};

} // namespace Orvel
