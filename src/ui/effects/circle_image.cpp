/*
 * Puts the circle shader on a graphic and copies the fields into its material. Waking installs a
 * material before the first refresh, since Refresh writes to whatever material the graphic holds
 * and needs one there.
 */
#include "ui/effects/circle_image.h"

#include "engine/scene/component_registry.h"
#include "ui/effects/effect_shaders.h"

namespace Orvel {

void CircleImage::OnWake()
{
    if (!graphic)
        return;
    SetMaterial();
    Refresh();
}

void CircleImage::OnFieldsChanged()
{
    if (graphic && graphic->GetMaterial())
        Refresh();
}

void CircleImage::OnDestroy()
{
    // A material that the graphic came with leaves `material` null and so stays in place.
    if (material && graphic)
        graphic->SetMaterial(nullptr);
}

void CircleImage::SetMaterial()
{
    if (material || graphic->GetMaterial())
        return;
    material = New<Material>(Shaders::Circle);
    graphic->SetMaterial(material);
}

void CircleImage::Refresh()
{
    Material& target = *graphic->GetMaterial();
    target.SetColor("_InsideColor", insideColor);
    target.SetColor("_OutsideColor", outsideColor);
    target.SetFloat("_Brightness", brightness);
    target.SetFloat("_Softness", softness);
    target.SetFloat("_Width", scale * size.x);
    target.SetFloat("_Height", scale * size.y);
}

void CircleImage::SetSizeByAspect()
{
    // Sides of 200 by 100 give a size of (0.25, 0.5), which is a radius of 50 both ways.
    const Vector2 sides = graphic->LocalRect().Size() * Vector2(graphic->GetTransform()->LossyScale());
    size = Vector2(0.5f);
    if (sides.x < sides.y)
        size.y *= sides.x / sides.y;
    else if (sides.x > sides.y)
        size.x *= sides.y / sides.x;
    Refresh();
}

REGISTER_COMPONENT(CircleImage);
REGISTER_METHOD(CircleImage, SetSizeByAspect);

} // namespace Orvel
