/*
 * Binds one kind of present to a slider that runs from none up to the medals held. Setup fixes the
 * points that one present brings, with the bonus when its unit type matches the member's, and
 * gives the slider a change handler. Each change rewrites the count and then calls the owner,
 * which can read Point() and move the slider again from inside that call.
 */
#include "town/present_party/present_party_select_slider.h"

#include "common/thumbnails/item_thumbnails.h"
#include "common/thumbnails/marks.h"
#include "common/widgets/common_slider.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "masterdata/guild/present_party.h"
#include "network/entities/player/item_possession.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::PresentParty {

void PresentPartySelectSlider::Setup(Row<PresentPartyPresentData> shown, UnitType targetUnitType, int bonusUpPercentage,
                                     std::function<void(PresentPartySelectSlider&)> onValueChanged)
{
    present = std::move(shown);
    const bool hasBonus = targetUnitType == present->UnitType;
    pointUnit = present->PointUnit(hasBonus, bonusUpPercentage);
    // Stored before the slider is initialised, since its change handler reads this callback and
    // the owner behind it reads the point unit.
    onSliderValueChanged = std::move(onValueChanged);

    const int64_t possession = ToPossession(ItemType::medal, present->MedalId);
    itemTypeThumbnail->Setup(ItemType::medal, present->MedalId, possession);
    unitTypeIcon->Setup(present->UnitType);
    bonusTag->SetActive(hasBonus);
    slider->Initialize(UseMin, possession, UseMin, [this] {
        Refresh();
        if (onSliderValueChanged)
            onSliderValueChanged(*this);
    });
    pointValueText->Format(pointUnit);
    pointValueText->SetColor(hasBonus ? pointValueBonusColor : pointValueDefaultColor);
    // Writes the count for the opening value here, without relying on the slider to report it as a
    // change.
    Refresh();
}

void PresentPartySelectSlider::Refresh()
{
    useCountText->Format(Quantity());
}

void PresentPartySelectSlider::SetSliderValue(int value)
{
    slider->SetSliderValue(value);
}

int PresentPartySelectSlider::Quantity() const
{
    return slider->Value();
}

REGISTER_COMPONENT(PresentPartySelectSlider);

} // namespace Orvel::PresentParty
