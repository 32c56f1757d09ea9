#pragma once

#include "engine/animation/motion_clip.h"

namespace Orvel::MotionTests {

/// A channel with its keys written out: times, then `Width()` numbers for each.
inline MotionChannel Channel(std::string node, MotionProperty property, std::vector<float> times,
                             std::vector<float> values, MotionInterpolation interpolation = MotionInterpolation::Linear)
{
    return {.node = std::move(node),
            .property = property,
            .interpolation = interpolation,
            .times = std::move(times),
            .values = std::move(values)};
}

/// A clip that turns a node about Y from 0 to `degrees` over `seconds`.
inline Ref<MotionClip> Turn(std::string name, std::string node, float degrees, float seconds = 1)
{
    auto clip = New<MotionClip>();
    clip->name = std::move(name);
    const Quaternion end = Quaternion::AngleAxis(degrees, {0, 1, 0});
    const Quaternion middle = Quaternion::AngleAxis(degrees / 2, {0, 1, 0});
    clip->channels.push_back(Channel(std::move(node), MotionProperty::Rotation, {0, seconds / 2, seconds},
                                     {0, 0, 0, 1, middle.x, middle.y, middle.z, middle.w, end.x, end.y, end.z, end.w}));
    return clip;
}

} // namespace Orvel::MotionTests
