/*
 * Turns taps on two sets of buttons into streams of the values they stand for, and fills a set of
 * slots with memorias. Highlighting is separate from tapping: SelectedIndex sets the button group
 * and publishes nothing.
 */
#include "common/widgets/members/memoria_recommendation_widgets.h"

#include "common/thumbnails/memoria_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "network/apis/units/deck_elements.h"
#include "network/models/memoria_limited_bonus_utility.h"

namespace Orvel {

void MemoriaAutoEditSetting::OnWake()
{
    // The type is copied into the handler, so a tap does not depend on the loop's entry.
    for (const RecommendationTypeButton& entry : typeButtons)
        entry.button->OnClickUp().Subscribe(this, [this, type = entry.recommendationType] { clicked.Publish(type); });
}

void MemoriaAutoEditSetting::SelectedIndex(RecommendationType selected)
{
    // With None the group is not touched and keeps the selection it had.
    if (selected != RecommendationType::None)
        typeButtonGroup->SelectedIndex(ToInt(selected));
}

void MemoriaBonusTypeSetting::OnWake()
{
    for (const BonusTypeButton& entry : bonusTypeButtons)
        entry.button->OnClickUp().Subscribe(this, [this, type = entry.bonusType] { OnClick(type); });
}

void MemoriaBonusTypeSetting::SelectedIndex(BonusType selected)
{
    // The enumeration's value serves as the button's position, and here no value is left out.
    bonusTypeButtonGroup->SelectedIndex(ToInt(selected));
}

void MemoriaBonusTypeSetting::OnClick(BonusType bonusType) const
{
    clicked.Publish(bonusType);
}

Stream<MemoriaThumbnailTap> MemoriaSlotSet::OnMemoriaTapped() const
{
    return MemoriaSlotThumbnail::MemoriaTapsOf(slots);
}

Stream<MemoriaSlotType> MemoriaSlotSet::OnEmptySlotTapped() const
{
    return MemoriaSlotThumbnail::EmptyTapsOf(slots);
}

void MemoriaSlotSet::Setup(const std::function<Ref<IDeckMemoria>(MemoriaSlotType)>& getModel)
{
    for (const Handle<MemoriaSlotThumbnail>& slot : slots) {
        // The model is asked for by the slot's own type, so the order of the list does not matter.
        if (const Ref<IDeckMemoria> model = getModel(slot->SlotType()))
            slot->Setup(*model, MemoriaLimitedBonusUtility::GetLimitedType(model->MemoriaId()));
    }
}

REGISTER_COMPONENT(MemoriaAutoEditSetting);
REGISTER_COMPONENT(MemoriaBonusTypeSetting);
REGISTER_COMPONENT(MemoriaSlotSet);

} // namespace Orvel
