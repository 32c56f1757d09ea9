#pragma once

#include "masterdata/table.h"
#include "masterdata/tables/guides/tutorial_types.h"

#include <optional>

namespace Orvel {

/// The steps that the tutorial's home plays: what it opens at each, and where the step goes once that has closed.
namespace TutorialHomeSteps {

enum class StepAction { None, ReceiveItems, OpenUnitAvatar, AvatarFragmentTips, MemberScenario, MemberGuide };

/// `None` for a step that the home does not play.
StepAction ActionAt(TutorialStepType step);
/// Empty for a step that the home does not move on.
std::optional<TutorialStepType> AdvanceFrom(TutorialStepType step);

} // namespace TutorialHomeSteps

} // namespace Orvel
