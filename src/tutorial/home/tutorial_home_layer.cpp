/*
 * Plays the tutorial's home one step at a time. Each time the layer appears, a delayed routine
 * reads the current step, asks TutorialHomeSteps for its action and pushes a view or focuses a
 * guide. When the layer resumes, the step is moved on. Taps on guided targets come back through
 * TutorialGuideTaps and lead from a first target to a second. The step itself lives in
 * TutorialManager, so the routine and the layer share it without a reference to each other.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/arguments/tutorial_properties.h"
#include "common/dialogs/items/item_dialog_utility.h"
#include "common/dialogs/tips/tips_properties.h"
#include "common/tutorial/starting_members.h"
#include "common/tutorial/tutorial_manager.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/routine/routine.h"
#include "engine/scene/component_registry.h"
#include "masterdata/tables/guides/tutorials.h"
#include "media/scenario/scenario_properties.h"
#include "messages/global_menu_messages.h"
#include "network/apis/player/item_records.h"
#include "town/home/visual/switch_router.h"
#include "tutorial/guide/guide_messages.h"
#include "tutorial/guide/tutorial_guide_taps.h"
#include "tutorial/home/tutorial_home_steps.h"
#include "view/ui_animator.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

using TutorialHomeSteps::StepAction;

/// What a step's action needs of the layer, so that it can run after the layer has gone.
struct StepSettings {
    std::string memberFragmentTitleLocalization;
    std::string memberFragmentBodyLocalization;
    std::string memberGuideFocusId1;
};

/// As the server would announce the item, held from nothing.
Ref<ItemUpdatedItem> ToUpdatedItem(const Row<InitialItemsData>& row)
{
    // The remaining fields keep their defaults. An item of quantity 3 is announced with
    // after_quantity 3.
    const auto item = New<ItemUpdatedItem>();
    item->id = row->ItemId;
    item->type = ToInt(row->ItemType);
    item->after_quantity = row->Quantity;
    return item;
}

void LogUnbuiltStep(TutorialStepType step)
{
    LogError("Step {0} is not implemented", ToString(step));
}

// Reads the step when it runs, not when the delay was started, so a step set during the wait
// decides what opens. It takes its strings from the settings and never touches the layer.
void RunStepAction(const StepSettings& settings)
{
    ViewDirector& director = ViewDirector::Current();
    const TutorialStepType step = TutorialManager::Instance()->CurrentStep();
    switch (TutorialHomeSteps::ActionAt(step)) {
    case StepAction::ReceiveItems: {
        const auto items = Select(
            TutorialStartingMembers::Items(TutorialManager::Instance()->CurrentTutorialMainUnitId()), ToUpdatedItem);
        // The view may come back null, and then nothing is pushed.
        if (const auto view = ItemDialogUtility::CreateReceivedView(items, settings.memberFragmentTitleLocalization,
                                                                    settings.memberFragmentBodyLocalization, true))
            director.Push(view);
        break;
    }
    case StepAction::OpenUnitAvatar: {
        const auto unlock = New<TutorialOpenUnitAvatarProperties>();
        unlock->SetOpenAvatarIds(
            TutorialStartingMembers::AvatarIds(TutorialManager::Instance()->CurrentTutorialMainUnitId()));
        director.Push(ViewNames::TutorialOpenUnitAvatar, unlock);
        break;
    }
    case StepAction::AvatarFragmentTips: {
        // Clears the cover's focus flag before the dialog is pushed. Otherwise the cover, which
        // takes every tap while a guide is focused, would come up again on the next view event.
        Broker::Publish(HideTutorialGuideMessage{});
        const auto tips = New<TutorialTipsDialogProperties>();
        tips->SetTipsType(TutorialTipsType::AvatarFragment);
        director.Push(ViewNames::TutorialTipsDialog, tips);
        break;
    }
    case StepAction::MemberScenario: {
        Broker::Publish(HideTutorialGuideMessage{});
        const auto scenario = New<ScenarioProperties>();
        scenario->SetFileName(ResourcePath(TutorialAdvType::Member));
        // Her scenes call her by the name that she gave.
        scenario->SetIsTutorial(true);
        director.Push(ViewNames::ScenarioPop, scenario);
        break;
    }
    // This step opens no view. It focuses the first target, and the tap on that reaches
    // OnClickGuide, which focuses the second.
    case StepAction::MemberGuide: Broker::Publish(FocusTutorialGuideMessage{settings.memberGuideFocusId1}); break;
    case StepAction::None: LogUnbuiltStep(step); break;
    }
}

// On the global host: the step's view opens even if the home has been covered in the meantime.
Routine DelayStepAction(float delaySeconds, StepSettings settings)
{
    // The settings were passed by value, so the coroutine holds its own copy of the strings across
    // this wait.
    co_await WaitSeconds(delaySeconds);
    RunStepAction(settings);
}

/// The tutorial's home: the home's own stage under the tutorial's menu. It hands out the first fragments, unlocks the
/// first members, explains them and then points at the member tab, moving the step on as each view above it closes.
class TutorialHomeLayer final : public ViewLayer {
    void OnLayerAppearOnce() override
    {
        Broker::Publish(GlobalMenuActiveMessage{.IsActive = true});
        // OnClickGuide reads the layer's fields after a wait, so it runs on this layer and not on
        // the global host as the step's action does. The taps component must already be in the
        // scene.
        ComponentLocator::Get<TutorialGuideTaps>()->OnTapped().Subscribe(
            this, [this](const std::string& id) { RunRoutine(this, OnClickGuide(id)); });
        UIAnimator::SkipAnimationByTag(*this, startInAnimationTag);
        switchRouter->PlayEnter(true, PhotoGalleryOption::Default, 0);
    }

    void OnLayerAppear() override
    {
        // The braces fill StepSettings by position. All three are strings, so a changed order
        // would still compile and put the title in place of the body or the focus id.
        RunRoutine(Forever, DelayStepAction(delaySeconds, {memberFragmentTitleLocalization,
                                                           memberFragmentBodyLocalization, memberGuideFocusId1}));
    }

    void OnLayerResume() override
    {
        const auto tutorial = TutorialManager::Instance();
        const TutorialStepType step = tutorial->CurrentStep();
        // Logged while the step is still the one whose view has just closed, so this must stay
        // before SetStep.
        if (step == TutorialStepType::MemberAdv)
            tutorial->SendPassingPointLog(TutorialLogPassingPointType::OpenUnit);
        // At MemberFragment this gives MemberOpen1, which is stored. At MemberGuide it gives
        // nothing, so the step stays and an error is logged.
        if (const auto next = TutorialHomeSteps::AdvanceFrom(step))
            tutorial->SetStep(*next);
        else
            LogUnbuiltStep(step);
        switchRouter->ResumeAvatarLarge();
        Broker::Publish(RootCanvasGroupFade{.IsActive = true, .IsAnimated = true});
    }

    // Takes the id by value, because the string that the tap handed over by reference need not
    // outlast the wait.
    Routine OnClickGuide(std::string id)
    {
        co_await WaitSeconds(delaySeconds);
        // Just the first target of each pair has a follower. An id that matches neither is
        // ignored.
        if (id == memberGuideFocusId1)
            Broker::Publish(FocusTutorialGuideMessage{memberGuideFocusId2});
        else if (id == equipmentDialogFocusId1)
            Broker::Publish(FocusTutorialGuideMessage{equipmentDialogFocusId2});
    }

    // In seconds, waited both before a step's action and before the second target of a pair is
    // focused.
    float delaySeconds = 0;
    std::string startInAnimationTag = "StartInAnimation";
    Handle<SwitchRouter> switchRouter;
    std::string memberFragmentTitleLocalization;
    std::string memberFragmentBodyLocalization;
    // These ids have to equal the focusId of the guide canvases they point at, since a canvas
    // reports the same id when its target is tapped.
    std::string memberGuideFocusId1;
    std::string memberGuideFocusId2;
    std::string equipmentDialogFocusId1;
    std::string equipmentDialogFocusId2;
    FIELDS(delaySeconds, startInAnimationTag, switchRouter, memberFragmentTitleLocalization,
           memberFragmentBodyLocalization, memberGuideFocusId1, memberGuideFocusId2, equipmentDialogFocusId1,
           equipmentDialogFocusId2)
};

REGISTER_COMPONENT(TutorialHomeLayer);

} // namespace
} // namespace Orvel
