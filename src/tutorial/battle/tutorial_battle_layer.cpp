/*
 * Runs the boss challenge screen of the tutorial on top of the shared replay layer. On its first
 * initialization it wires the two buttons and starts a coroutine that loads the log and the
 * script, writes the player's deck into the log and then starts the state machine. The state
 * machine drives the rest through the `OnEnterAction`, `OnEnterResult` and `SetResult` hooks, and
 * button taps go back out through the base's subjects. The tutorial's current step decides which
 * script is loaded and whether the fight counts as already decided.
 */
#include "tutorial/battle/tutorial_battle_layer.h"

#include "common/tutorial/tutorial_manager.h"
#include "common/tutorial/tutorial_messages.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/units/avatar.h"
#include "messages/global_menu_messages.h"
#include "town/battle/battle_messages.h"
#include "town/battle/playback_battle_data.h"
#include "town/battle/result/result_effect.h"
#include "tutorial/battle/tutorial_event_sequence.h"

namespace Orvel::TutorialBattles {

REGISTER_COMPONENT(TutorialBattleLayer);

// Static, since it depends on the tutorial's step alone. `Load` hands the answer to the state
// machine's context.
bool TutorialBattleLayer::IsSkip()
{
    const TutorialStepType step = TutorialManager::Instance()->CurrentStep();
    return step == TutorialStepType::ProduceBossChallengeResult || step == TutorialStepType::EquipmentAdv;
}

void TutorialBattleLayer::InitializeOnce()
{
    TutorialBattleLayerBase::InitializeOnce();
    skipButton->OnClickUp().Subscribe(this, [this] { OnClickSkip(); });
    closeButton->OnClickUp().Subscribe(this, [this] { closeTapped.Publish(); });
    // The message comes over the shared broker, so the filter keeps a layer that is not active
    // from changing its buttons.
    Broker::Receive<Battle::ShowBattleResultDropThumbnails>()
        .Where([this] { return IsActiveInHierarchy(); })
        .Subscribe(this, [this] { SetButton(true, false); });
    Broker::Publish(GlobalMenuTouchGuardActiveMessage{false});
    RunRoutine(this, Load());
}

Routine TutorialBattleLayer::Load()
{
    const bool isEquipment = TutorialManager::Instance()->CurrentStep() == TutorialStepType::EquipmentAdv;
    const std::string battleName = ToString(TutorialStepType::ProduceBossChallenge);
    // Both cases replay the boss challenge's log; at `EquipmentAdv` the script alone is another
    // one.
    co_await LoadData(battleName, isEquipment ? ToString(TutorialStepType::EquipmentAdv) : battleName, false, false);
    // Has to stand between the load, which creates the log, and `InitializeFSM`, which compares
    // the rivals with her finished side.
    WriteDeckMembers();
    SetButton(false, false);
    InitializeFSM(IsSkip());
}

void TutorialBattleLayer::OnClickSkip()
{
    skipTapped.Publish();
}

void TutorialBattleLayer::SetButton(bool isClose, bool isSkip)
{
    // Read before the objects are switched, so that the animation plays when the bar appears and
    // not when one button takes the other's place. Going from (false, true) to (true, false) keeps
    // the bar still; after (false, false) the next button restarts it.
    const bool wasShown = buttonBaseAnimation->IsActiveSelf();
    closeButtonRoot->SetActive(isClose);
    skipButtonRoot->SetActive(isSkip);
    buttonBaseAnimation->SetActive(isClose || isSkip);
    if ((isClose || isSkip) && !wasShown)
        buttonBaseAnimation->Restart();
}

void TutorialBattleLayer::SetResult(const std::vector<int>& useCharacterIds)
{
    const Ref<IBattleResult> result = battleData->BattleResult();
    // The avatar and the log are both set here, because the state machine does not start without a
    // log, and the log is loaded after the avatar has been found.
    resultEffect->Play(result->RealtimeBattleResult()->IsWin(), result->GameMode(),
                       ResultVoiceCharacter(useCharacterIds), result->BattleResource()->deck_name, mainUnitAvatar->Id,
                       battleData->Reward(), {});
}

void TutorialBattleLayer::OnLayerExit()
{
    TutorialBattleLayerBase::OnLayerExit();
    // The base hides the header buttons on entry but does not bring them back, so this layer does,
    // together with the touch guard that it switched off itself.
    Broker::Publish(GlobalHeaderButtonsActiveMessage{true});
    Broker::Publish(GlobalMenuTouchGuardActiveMessage{true});
}

} // namespace Orvel::TutorialBattles
