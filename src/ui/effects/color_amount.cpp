/*
 * Applies one amount to a set of graphics as a tint, either as opacity or as an equal share of
 * red, green and blue.
 */
#include "ui/effects/color_amount.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/graphic.h"

namespace Orvel {

std::vector<Handle<Graphic>> ColorAmount::Targets() const
{
    // Searched anew at each call, so a child added later is found the next time, even while
    // inactive.
    return graphics.empty() ? GetComponentsInChildren<Graphic>(Inactive::Include) : graphics;
}

void ColorAmount::SetAmount(float value)
{
    amount = value;
    for (const Handle<Graphic>& graphic : Targets())
        graphic->SetTint(fades ? Color(1, 1, 1, value) : Color(value, value, value));
}

void ColorAmount::SetGraphicDefaultColor(Handle<Graphic> graphic, Color color)
{
    if (Contains(Targets(), graphic))
        graphic->SetColor(color);
    else
        LogError("The target Graphic does not exist.");
}

REGISTER_COMPONENT(ColorAmount);

} // namespace Orvel
