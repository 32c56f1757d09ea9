#pragma once

#include "masterdata/tables/guides/tutorial_types.h"
#include "view/view_index.h"

#include <optional>
#include <string_view>

namespace Orvel {

/// How the tutorial's global menu follows the screens of the tutorial.
namespace TutorialMenuRules {

enum class FooterTab { None, Produce, Member };

/// The footer tab that stands selected under that view.
FooterTab SelectedTab(std::string_view viewName);
/// A view that goes on using the dance scene that is loaded.
bool KeepsStage(std::string_view viewName);
/// Leaving `from` for `to` closes the menu and the lists, unless a dialog comes or goes. No type is a plain view.
bool ClosesMenu(std::optional<ViewType> from, std::optional<ViewType> to);
/// The player panel has something to show once a center has been chosen.
bool ShowsPlayer(TutorialStepType step);

} // namespace TutorialMenuRules

} // namespace Orvel
