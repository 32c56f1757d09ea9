#include "stage/stages/post_effect_profile.h"

#include "engine/scene/component_registry.h"

namespace Orvel {

REGISTER_COMPONENT(PostEffectProfileReference);

} // namespace Orvel
