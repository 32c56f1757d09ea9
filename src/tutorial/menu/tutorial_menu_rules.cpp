/*
 * Answers the global menu's questions about views and steps from fixed view names, view types and
 * the order of the step values, keeping no state.
 */
#include "tutorial/menu/tutorial_menu_rules.h"

#include "base/containers/collections.h"
#include "view/view_names.h"

namespace Orvel {

TutorialMenuRules::FooterTab TutorialMenuRules::SelectedTab(std::string_view viewName)
{
    if (viewName == ViewNames::TutorialProduce)
        return FooterTab::Produce;
    if (viewName == ViewNames::TutorialMember)
        return FooterTab::Member;
    return FooterTab::None;
}

bool TutorialMenuRules::KeepsStage(std::string_view viewName)
{
    constexpr std::string_view UsingStage[] = {ViewNames::TutorialProduce, ViewNames::TutorialBattle,
                                               ViewNames::TutorialOpenUnitAvatar};
    return Contains(UsingStage, viewName);
}

bool TutorialMenuRules::ClosesMenu(std::optional<ViewType> from, std::optional<ViewType> to)
{
    // An empty type differs from Popup, so going from an empty type to a general one closes the
    // menu.
    return from != ViewType::Popup && to != ViewType::Popup;
}

bool TutorialMenuRules::ShowsPlayer(TutorialStepType step)
{
    // Strictly greater, so the SelectCenter step itself does not show the panel yet.
    return ToInt(step) > ToInt(TutorialStepType::SelectCenter);
}

} // namespace Orvel
