/*
 * Shows the two auras of an equipment piece as lines, and the points that a material adds.
 * `AuraLevels` hides itself for a piece without aura; otherwise it hands each line its level,
 * label and value, and decides which line offers the union. `AuraLevel` writes the shared parts in
 * `SetupLine` and adds the value only if that reports an aura. The piece's id is kept for the
 * button, which opens the union dialog for it.
 */
#include "common/widgets/items/aura_levels.h"

#include "common/arguments/equipment_properties.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "masterdata/localization_text.h"
#include "network/apis/cards/equipment_records.h"
#include "ui/effects/color_amount.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {

REGISTER_COMPONENT(AuraLevel);
REGISTER_COMPONENT(AuraLevels);
REGISTER_COMPONENT(AuraExps);

void AuraLevel::OnWake()
{
    if (unionButton)
        unionButton->OnClickUp().Subscribe(this, [this] {
            // The id is read at the press, not at waking, so the button follows whichever piece
            // was set up last.
            const auto arguments = New<CommonEquipmentDialogUnionProperties>();
            arguments->SetDestinationPlayerEquipmentId(playerEquipmentId);
            ViewDirector::Current().Push(ViewNames::CommonEquipmentDialogUnion, arguments);
        });
}

// Returns whether the line has an aura, which tells the caller to write the value. Level 3 shows
// "3" and returns true; level 0 shows the "nothing" text for both level and value and returns
// false, so the caller's value is ignored.
bool AuraLevel::SetupLine(int id, int auraLevel, const std::string& label, bool showUnionButton)
{
    const bool isAura = auraLevel > NotAuraLevel;
    playerEquipmentId = id;
    parameterLabel->SetDirectText(label);
    if (isAura) {
        level->SetDirectText(std::to_string(auraLevel));
        colorAmount->SetAmount(1);
    } else {
        level->SetDirectText(LocalizationText::Get(nothingStatusLocalizationKey));
        colorAmount->SetAmount();
    }
    if (unionButton)
        unionButton->SetActive(showUnionButton);
    if (!isAura)
        valueText->SetDirectText(LocalizationText::Get(nothingStatusLocalizationKey));
    return isAura;
}

void AuraLevel::Setup(int id, int auraLevel, const std::string& label, int value, bool showUnionButton)
{
    if (SetupLine(id, auraLevel, label, showUnionButton))
        valueText->SetDirectText(LocalizationText::Format(valueLocalizationKey, value));
}

// Differs from the other overload only in the number's type, so a fraction reaches the formatter
// without being cut to an integer.
void AuraLevel::Setup(int id, int auraLevel, const std::string& label, float value, bool showUnionButton)
{
    if (SetupLine(id, auraLevel, label, showUnionButton))
        valueText->SetDirectText(LocalizationText::Format(valueLocalizationKey, value));
}

bool AuraLevels::Parameter::ShowUnionButtonOnLegend() const
{
    return CanShowUnionButton && Model->AuraEffectColorType() == AuraEffectColorType::Ace;
}

// The two conditions exclude each other, so at most one line has the button. A piece of any other
// colour type gets none.
bool AuraLevels::Parameter::ShowUnionButtonOnAce() const
{
    return CanShowUnionButton && Model->AuraEffectColorType() == AuraEffectColorType::Legend;
}

void AuraLevels::Setup(Parameter parameter)
{
    // Overwrites whatever the caller put there, and must come before the two button questions
    // below, which read it.
    parameter.CanShowUnionButton = showUnionButton;
    const auto& piece = *parameter.Model;
    SetActive(piece.IsAura());
    // The level data below is dereferenced, so a piece without aura must leave here. Its lines
    // keep their old texts while hidden.
    if (!piece.IsAura())
        return;
    legendAura->Setup(piece.player_equipment_id, piece.LegendAuraLevelData()->LegendAuraLevel,
                      piece.LegendUnitParameterLabel(), piece.LegendUnitParameterValueInPercentage(),
                      parameter.ShowUnionButtonOnLegend());
    aceAura->Setup(piece.player_equipment_id, piece.AceAuraLevelData()->AceAuraLevel, piece.AceUnitParameterLabel(),
                   piece.AceUnitParameterValue(), parameter.ShowUnionButtonOnAce());
}

void AuraExps::Setup(int addAceAuraPoint, int addLegendAuraPoint)
{
    addAceAuraPointText->Set(addAceAuraPoint);
    addLegendAuraPointText->Set(addLegendAuraPoint);
}

} // namespace Orvel
