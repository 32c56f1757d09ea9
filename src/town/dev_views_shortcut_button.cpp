/*
 * Puts the title on a shortcut's button and registers the component, whose header only
 * forward-declares the widgets.
 */
#include "town/dev_views_shortcut_button.h"

#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"

namespace Orvel::Town::Presenters {

void DevViewsShortcutButton::SetTitle(std::string_view title)
{
    titleText->SetText(title);
}

REGISTER_COMPONENT(DevViewsShortcutButton);

} // namespace Orvel::Town::Presenters
