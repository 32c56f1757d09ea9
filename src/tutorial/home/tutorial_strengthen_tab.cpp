/*
 * Fills the strengthen tab for one piece of equipment. Setup stores the piece, then draws its
 * parameters and sets up the buttons, both of which read the stored piece.
 */
#include "tutorial/home/tutorial_strengthen_tab.h"

#include "base/log.h"
#include "engine/scene/component_registry.h"
#include "network/apis/cards/equipment_records.h"

namespace Orvel {

void TutorialStrengthenTab::Setup(Ref<EquipmentEquipment> shown)
{
    // Must come first and must not be null, because the steps below dereference it.
    equipment = std::move(shown);
    SetupParameters();
    SetupButtons();
}

void TutorialStrengthenTab::SetupParameters()
{
    // This only warns; the parameters are still drawn for a piece at its highest level.
    if (equipment->IsReachedMaxGrowLevel())
        LogWarning("The strengthening level has reached its highest; in operation this is never reached");
    SetupStrengthenParameters(*equipment, *lvParameter, parameters);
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
    // The qualifier is needed: without it the name finds this two-argument member, which hides the
    // free function, and the call does not compile.
    return Orvel::CreateMultiStrengthenModel(*equipment, strengthenCount, isForceCalculateToGrowLebel);
}

REGISTER_COMPONENT(TutorialStrengthenTab);

} // namespace Orvel
