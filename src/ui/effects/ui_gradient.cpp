/*
 * Writes two colours into the style of the shape on the same node, on waking and whenever they are
 * set.
 */
#include "ui/effects/ui_gradient.h"

#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/shape.h"

namespace Orvel {

void UIGradient::SetColors(Color first, Color second)
{
    color1 = first;
    color2 = second;
    Apply();
}

void UIGradient::Apply()
{
    const Handle<Shape> shape = GetComponent<Shape>();
    if (!shape)
        return;
    // Edits a copy, so the style's other settings survive.
    ShapeStyle style = shape->Style();
    style.fill = color1;
    style.fillEnd = color2;
    shape->SetStyle(style);
}

REGISTER_COMPONENT(UIGradient);

} // namespace Orvel
