/*
 * Keeps the order of the home's steps in two switches without any state, so both can be called at
 * any time. The home layer asks ActionAt after its delay and AdvanceFrom when it resumes. A step
 * that opens a view and then moves on needs a case in both.
 */
#include "tutorial/home/tutorial_home_steps.h"

namespace Orvel {

using TutorialHomeSteps::StepAction;

StepAction TutorialHomeSteps::ActionAt(TutorialStepType step)
{
    switch (step) {
    case TutorialStepType::MemberFragment: return StepAction::ReceiveItems;
    case TutorialStepType::MemberOpen1: return StepAction::OpenUnitAvatar;
    case TutorialStepType::AvatarFragmentTips: return StepAction::AvatarFragmentTips;
    case TutorialStepType::MemberAdv: return StepAction::MemberScenario;
    case TutorialStepType::MemberGuide: return StepAction::MemberGuide;
    default: return StepAction::None;
    }
}

std::optional<TutorialStepType> TutorialHomeSteps::AdvanceFrom(TutorialStepType step)
{
    switch (step) {
    case TutorialStepType::MemberFragment: return TutorialStepType::MemberOpen1;
    case TutorialStepType::MemberOpen1: return TutorialStepType::MemberOpen2;
    // There is nothing to show after the members have opened, so that step is passed over.
    case TutorialStepType::MemberOpen2: return TutorialStepType::AvatarFragmentTips;
    case TutorialStepType::AvatarFragmentTips: return TutorialStepType::MemberAdv;
    case TutorialStepType::MemberAdv: return TutorialStepType::MemberGuide;
    // MemberGuide ends up here too: it has an action, but the home does not move on from it.
    default: return std::nullopt;
    }
}

} // namespace Orvel
