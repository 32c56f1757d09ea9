/*
 * Registers a component whose accessors are all inline in its header.
 */
#include "stage/graphics/rendering_unit_animation_reference.h"

#include "engine/scene/component_registry.h"
#include "engine/timeline/timeline_director.h"

namespace Orvel {

REGISTER_COMPONENT(RenderingUnitAnimationReference);

} // namespace Orvel
