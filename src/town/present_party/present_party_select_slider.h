#pragma once

#include "base/colour.h"
#include "engine/scene/component.h"
#include "masterdata/table.h"
#include "masterdata/units/unit_types.h"

namespace Orvel {
class CommonItemTypeThumbnail;
class CommonSlider;
class EngineObject;
class UILocalizationText;
class UnitTypeIcon;
struct PresentPartyPresentData;
} // namespace Orvel

namespace Orvel::PresentParty {

/// How many presents of one kind to give, from none up to the medals held.
class PresentPartySelectSlider final : public Component {
public:
    static constexpr int UseMin = 0;

    void Setup(Row<PresentPartyPresentData> present, UnitType targetUnitType, int bonusUpPercentage,
               std::function<void(PresentPartySelectSlider&)> onSliderValueChanged);
    /// Writes the chosen count.
    void Refresh();
    /// Kept within 0 and the medals held; a change calls back.
    void SetSliderValue(int value);

    const Row<PresentPartyPresentData>& Present() const { return present; }
    int PointUnit() const { return pointUnit; }
    int Quantity() const;
    int Point() const { return PointUnit() * Quantity(); }

private:
    Handle<CommonItemTypeThumbnail> itemTypeThumbnail;
    Handle<UnitTypeIcon> unitTypeIcon;
    Handle<CommonSlider> slider;
    Handle<EngineObject> bonusTag;
    Handle<UILocalizationText> pointValueText;
    Handle<UILocalizationText> useCountText;
    Color pointValueDefaultColor = Color::White();
    Color pointValueBonusColor = Color::White();
    FIELDS(itemTypeThumbnail, unitTypeIcon, slider, bonusTag, pointValueText, useCountText, pointValueDefaultColor,
           pointValueBonusColor)

    Row<PresentPartyPresentData> present;
    int pointUnit = 0;
    std::function<void(PresentPartySelectSlider&)> onSliderValueChanged;
};

} // namespace Orvel::PresentParty
