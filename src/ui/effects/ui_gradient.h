#pragma once

#include "base/colour.h"
#include "engine/scene/component.h"

namespace Orvel {

/// Runs the shape on its node from one colour to another.
class UIGradient final : public Component {
public:
    Color Color1() const { return color1; }
    Color Color2() const { return color2; }
    void SetColors(Color first, Color second);

    void OnWake() override { Apply(); }

private:
    void Apply();

    Color color1 = Color::White();
    Color color2 = Color::White();
    FIELDS(color1, color2)
};

} // namespace Orvel
