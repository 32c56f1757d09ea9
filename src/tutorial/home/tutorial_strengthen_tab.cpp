#include "tutorial/home/tutorial_strengthen_tab.h"

#include "base/log.h"
#include "engine/scene/component_registry.h"
#include "masterdata/cards/equipment.h"
#include "masterdata/localization_text.h"
#include "network/apis/cards/equipment_records.h"

namespace Orvel {

void TutorialStrengthenTab::Setup(Ref<EquipmentEquipment> shown)
{
    equipment = std::move(shown);
    SetupParameters();
    SetupButtons();
}

void TutorialStrengthenTab::SetupParameters()
{
    for (const Handle<StrengthenParameter>& line : parameters)
        line->Hide();

    const std::string levelTitle = LocalizationText::Get("StrengthenTab-GrowLevelLabel");
    const bool isWeapon = equipment->EquipmentData()->EquipmentType == EquipmentType::weapon;
    const std::string minTitle = equipment->BasicStatusParameterName(true);
    const std::string maxTitle = equipment->BasicStatusParameterName(false);
    const Handle<StrengthenParameter>& maxLine = At(parameters, isWeapon ? 1 : 0);

    if (equipment->IsReachedMaxGrowLevel()) {
        LogWarning("強化レベルがマックスに達した。運用方針で本番ではここにはこないはず");
        lvParameter->Setup(levelTitle, static_cast<float>(equipment->grow_level), false);
        if (isWeapon)
            At(parameters, 0)->Setup(minTitle, static_cast<float>(equipment->status_min), false);
        maxLine->Setup(maxTitle, static_cast<float>(equipment->status_max), false);
        return;
    }

    const int next = equipment->grow_level + 1;
    lvParameter->Setup(levelTitle, static_cast<float>(equipment->grow_level), static_cast<float>(next), false);
    if (isWeapon)
        At(parameters, 0)
            ->Setup(minTitle, static_cast<float>(equipment->status_min),
                    static_cast<float>(equipment->GetMinStatus(next)), false);
    maxLine->Setup(maxTitle, static_cast<float>(equipment->status_max),
                   static_cast<float>(equipment->GetMaxStatus(next)), false);
}

// The tutorial's strengthen always goes through: its stock is canned to pay for it.
void TutorialStrengthenTab::SetupButtons()
{
    singleButton->Setup(StrengthenButton::Parameters(CreateMultiStrengthenModel(SingleStrengthenCount, true), true));
    multipleButton->Setup(StrengthenButton::Parameters::Disabled());
}

EquipmentMultiStrengthenModel TutorialStrengthenTab::CreateMultiStrengthenModel(int strengthenCount,
                                                                                bool isForceCalculateToGrowLebel) const
{
    EquipmentMultiStrengthenModel model;
    model.Setup(equipment->grow_level, equipment->grow_level + strengthenCount, EquipmentEquipment::LimitGrowLevel(),
                Table<EquipmentGrowResourceData>().All(), equipment->GetEnhanceMaterialRate(),
                isForceCalculateToGrowLebel);
    return model;
}

REGISTER_COMPONENT(TutorialStrengthenTab);

} // namespace Orvel
