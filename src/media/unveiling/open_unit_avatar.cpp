/*
 * Registers `OpenUnitAvatar` as a component; its state lives in the header.
 */
#include "media/unveiling/open_unit_avatar.h"

#include "engine/scene/component_registry.h"

namespace Orvel {

REGISTER_COMPONENT(OpenUnitAvatar);

} // namespace Orvel
