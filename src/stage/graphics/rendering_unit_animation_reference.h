#pragma once

#include "engine/scene/component.h"

namespace Orvel {

class TimelineDirector;

/// The directors of a member's motion, as the content lays them out: one at the root, and those that it plays along.
class RenderingUnitAnimationReference final : public Component {
public:
    const Handle<TimelineDirector>& RootDirector() const { return rootDirector; }
    const std::vector<Handle<TimelineDirector>>& ChildDirectors() const { return childDirectors; }

private:
    Handle<TimelineDirector> rootDirector;
    std::vector<Handle<TimelineDirector>> childDirectors;
    FIELDS(rootDirector, childDirectors)
};

} // namespace Orvel
