#pragma once

#include "engine/ui/graphics/graphic.h"

namespace Orvel {

/// Paints a graphic in one colour inside an ellipse and in another outside it: a spotlight, or an iris.
class CircleImage final : public Component {
public:
    /// Gives the graphic the circle's shader, unless it has a material of its own.
    void SetMaterial();
    /// Sends the values to the material.
    void Refresh();
    /// Makes the ellipse the largest circle that fits the graphic.
    void SetSizeByAspect();

    void OnWake() override;
    void OnFieldsChanged() override;
    void OnDestroy() override;

    OptionalHandle<Graphic> graphic;
    Color insideColor = Color::White();
    Color outsideColor = Color::Black();
    float brightness = 1;
    float softness = 0;
    float scale = 1;
    /// The two radii, as shares of the graphic's sides.
    Vector2 size{0.5f};
    FIELDS(graphic, insideColor, outsideColor, brightness, softness, scale, size)

private:
    /// The one that it made.
    Ref<Material> material;
};

} // namespace Orvel
