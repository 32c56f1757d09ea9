/*
 * Registers the title tile as a component, so that scenes and layouts can create it.
 */
#include "common/thumbnails/text_thumbnail.h"

#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/notices/common_badge.h"
#include "engine/scene/component_registry.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

REGISTER_COMPONENT(TextThumbnail);

} // namespace Orvel
