#pragma once

#include "base/ref.h"
#include "engine/scene/geometry.h"

#include <span>
#include <string>
#include <vector>

namespace Orvel {

/// What one channel of a motion moves.
enum class MotionProperty { Position, Rotation, Scale, BlendShapes };

/// How a channel goes from one key to the next.
enum class MotionInterpolation { Step, Linear };

/// The keys of one property of one node.
struct MotionChannel {
    /// The name of the node that it moves, found anywhere under the animator's object; empty for that object itself.
    std::string node;
    MotionProperty property = MotionProperty::Position;
    MotionInterpolation interpolation = MotionInterpolation::Linear;
    /// Seconds, ascending.
    std::vector<float> times;
    /// `Width()` numbers a key: xyz, a rotation's xyzw, or one weight (0..100) a blend shape.
    std::vector<float> values;
    /// For blend shapes, the shapes that the weights are for, in order.
    std::vector<std::string> shapes;

    int Width() const;
    /// Writes `Width()` numbers. A rotation comes out normalised; before the first key and after the last, it holds.
    void Sample(float time, std::span<float> out) const;
    bool operator==(const MotionChannel&) const = default;

    /// Drops the keys that change nothing: those inside a run of equal keys, which a pose held over a few beats
    /// leaves, and with stepped keys any that repeats the one before. It samples as before at every time, and keeps
    /// its first and last keys, and so its length.
    void DropHeldKeys();
};

/// Keyframed motion of a node tree, shared by every animator that plays it.
class MotionClip {
public:
    std::string name;
    std::vector<MotionChannel> channels;
    /// Whether playing it starts over at the end; otherwise it holds its last pose.
    bool loop = true;

    /// Until its last key.
    float Length() const;
    /// Throws `std::invalid_argument` when a channel's keys and values disagree, or its times go back.
    void Validate() const;
    /// A hash of everything that it holds, for finding a clip of the same keys.
    size_t KeysHash() const;

    bool operator==(const MotionClip&) const = default;
};

} // namespace Orvel
