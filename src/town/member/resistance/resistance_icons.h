#pragma once

#include "engine/scene/component.h"
#include "engine/scene/geometry.h"
#include "masterdata/table.h"

namespace Orvel {

class CommonPushButton;
class UILocalizationText;
class UITextureLoader;
struct BattleUnitStateData;
struct UnitStateResistancePercentage;

/// A battle state's picture with a member's resistance to it. A tap opens the state's tooltip.
class ResistanceIcon final : public Component {
public:
    void Setup(const UnitStateResistancePercentage& resistance, const Row<BattleUnitStateData>& state);
    void OnClickIcon();

    void OnWake() override;

private:
    Handle<UITextureLoader> textureLoader;
    /// Where the tooltip attaches.
    Handle<RectTransform> iconTransform;
    Handle<UILocalizationText> resistanceValueText;
    Handle<CommonPushButton> tooltipButton;
    Vector2 tooltipOffset{0, 70};
    FIELDS(textureLoader, iconTransform, resistanceValueText, tooltipButton, tooltipOffset)

    Row<BattleUnitStateData> state;
};

/// One row of a member's resistances: the states of one display group, in their display order.
class ResistanceListItem final : public Component {
public:
    void Setup(const UnitStateResistancePercentage& resistance);

private:
    int displayGroupId = 0;
    std::vector<Handle<ResistanceIcon>> icons;
    FIELDS(displayGroupId, icons)
};

} // namespace Orvel
