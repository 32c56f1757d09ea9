#include "engine/scene/component_registry.h"
#include "engine/timeline/timeline_director.h"

namespace Orvel {
namespace {

/// Names the timelines of a dance motion for those who make the content. The client only has to be able to load it.
class DanceMotionPaneReference final : public Component {
    Handle<TimelineDirector> rootTimelineDirector;
    Handle<TimelineDirector> danceTimelineDirector;
    Handle<TimelineDirector> costumeTimelineDirector;
    FIELDS(rootTimelineDirector, danceTimelineDirector, costumeTimelineDirector)
};

} // namespace

REGISTER_COMPONENT(DanceMotionPaneReference);

} // namespace Orvel
