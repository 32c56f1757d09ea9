#pragma once

#include "engine/scene/engine_object.h"
#include "engine/timeline/curve.h"

namespace Orvel {

/// Writes one property of one object. It is safe to use after the object has gone.
struct AnimatedProperty {
    /// Set for a value that blends.
    std::function<void(const Vector4&)> setNumbers;
    /// Set for one that switches from key to key.
    std::function<void(const std::string&)> setText;
    /// Written at every evaluation rather than at every change, because others build on it anew in each frame.
    bool isPose = false;

    /// Throws `std::invalid_argument` when the object has no such property, or the curve's values do not suit it.
    static AnimatedProperty Find(EngineObject& object, std::string_view name, const Curve& curve);
};

/// Lets a component offer timelines values that are not its fields, such as the weights of a mesh's shapes.
class IAnimatable {
public:
    virtual ~IAnimatable() = default;
    /// Empty for a name that it does not know. It is called only while the component is there.
    virtual std::function<void(const Vector4&)> FindAnimatedValue(std::string_view name) = 0;
};

} // namespace Orvel
