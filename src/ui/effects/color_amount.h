#pragma once

#include "base/colour.h"
#include "engine/scene/component.h"

namespace Orvel {

class Graphic;

/// Darkens or fades a whole widget, to show that it is locked or cannot be used. It tints the graphics, so their own
/// colours stay free to change.
class ColorAmount : public Component {
public:
    /// The last one set. 1 is full brightness.
    float Amount() const { return amount; }
    void SetAmount(float value);
    void SetAmount() { SetAmount(defaultAmount); }
    void SetDefaultAmount(float value) { defaultAmount = value; }
    float DefaultAmount() const { return defaultAmount; }
    /// The colour that one of its graphics has at full brightness.
    void SetGraphicDefaultColor(Handle<Graphic> graphic, Color color);

private:
    std::vector<Handle<Graphic>> Targets() const;

    /// Left empty, all those on and under its node.
    std::vector<Handle<Graphic>> graphics;
    float defaultAmount = 0.784f;
    /// Takes the amount as opacity rather than brightness: a darker shade of a bright fill reads as another colour,
    /// while a paler one reads as out of use.
    bool fades = false;
    FIELDS(graphics, defaultAmount, fades)

    float amount = 0;
};

} // namespace Orvel
