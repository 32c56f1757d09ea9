/*
 * Takes the replay through its opening, its actions and its result, with one state for each.
 * Entering a state starts its main routine and leaving stops it; covering the screen stops it too,
 * and uncovering starts it again from the top, so a routine has to bear being run more than once.
 * The clock in the shared context decides when the opening gives way to the actions and the
 * actions to the result, unless a skip goes to the result at once.
 */
#include "town/battle/playback/battle_states.h"

#include "base/containers/collections.h"
#include "core/objects/component_locator.h"
#include "core/tasks/coroutine_runner.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/avatar.h"
#include "network/apis/player/produce.h"
#include "stage/dance/dance_scene_manager.h"
#include "town/battle/battle_layer.h"
#include "town/battle/battle_messages.h"
#include "view/overlays/overlay_objects.h"

#include <optional>

namespace Orvel::Battle {
using Constants::StateEventId;

StateContext::StateContext(Handle<Battle::BattleLayer> layer, MessageBroker& broker,
                           Battle::BattleSetting battleSetting, bool isPlayerAttack)
    : StateContextBase(layer, broker, battleSetting), BattleLayer(layer)
{
    BattleLayerBase = layer;
    IsPlayerAttack = isPlayerAttack;
}

void BattleStateBase::Enter()
{
    StateBase::Enter();
    GetContext()->Broker.Receive<BattleActive>().Subscribe(
        subscriptions, [this](const BattleActive& message) { OnActive(message.IsActive); });
    mainRoutine = CoroutineRunner::Run(MainCoroutine());
}

void BattleStateBase::Exit()
{
    StateBase::Exit();
    mainRoutine.Stop();
}

void BattleStateBase::OnActive(bool isActive)
{
    // Stopped for either message, so that a repeated activation cannot leave two routines running
    // side by side.
    mainRoutine.Stop();
    if (!isActive) {
        // Remembers whether a dance was on stage, so that it is set up again on return only if
        // there was one.
        isResumeDance = static_cast<bool>(ComponentLocator::GetOrNull<DanceSceneManager>());
        return;
    }
    mainRoutine = CoroutineRunner::Run(MainCoroutine());
    if (std::exchange(isResumeDance, false))
        SetDanceScene(SetBgm(0), false);
}

Routine BattleStateBase::MainCoroutine()
{
    co_await NextFrame();
}

BattleLayer& BattleStateBase::Layer() const
{
    return *GetContext()->BattleLayer;
}

Routine BattleStateBase::WaitUntilClockPasses(int64_t milliseconds)
{
    // The clock has to go beyond the time, not just reach it: for 5000, a clock at exactly 5000
    // still waits.
    co_await WaitWhile([&] { return GetContext()->CurrentBattleMilliseconds <= static_cast<float>(milliseconds); });
}

void StartState::Enter()
{
    // Cleared before the base starts the main routine, which reads it. A replay entered again thus
    // gets its full opening.
    isStartedEffect = false;
    BattleStateBase::Enter();
    GetContext()->CurrentTurnNumber = 0;
    SetAvatarUI();
    SetAppealGaugeUI(false);
    Layer().SetAvatarInteractable(false, false);
    Layer().SetCountDown(0, false);
    StopBgm();
}

Routine StartState::MainCoroutine()
{
    co_await (GetContext()->GameMode() == GameMode::boss ? BossOpening() : DefaultOpening());
    // Passes once for each entry. When the routine runs again after an interruption, the clock is
    // not set back to 0 and the start log is not written twice. An interruption before this point
    // leaves the flag false, so the opening plays anew.
    if (!std::exchange(isStartedEffect, true)) {
        StartBattleTimeCalculation(0);
        SetStartLog();
        SetMessageLogsFromStock();
    }
    co_await WaitUntilClockPasses(GetContext()->BattleResult()->BattleResource()->BattleStartMilliseconds());
    Machine().SendEvent(StateEventId::Action);
}

Routine StartState::DefaultOpening()
{
    SetDanceScene(DanceSceneCreateInfo::NoBgmChannel, false);
    // A stage and its dancers take a while to load: until they stand, the busy mark says that the live is coming. It
    // goes with the routine, also when the screen is covered or closed meanwhile.
    std::optional<BusyMark> loading;
    if (!IsReadyToOpen())
        loading.emplace();
    co_await NextFrame();
    Layer().SetFilter(false);
    co_await WaitUntil([this] { return IsReadyToOpen(); });
    loading.reset();
    if (!isStartedEffect)
        Layer().SetStart(OpeningSpeakers());
}

Routine StartState::BossOpening()
{
    // The title effect loops while the stage loads and is let go only once all is ready. A routine
    // that runs again after the battle clock has started skips all this and just lifts the filter.
    if (!isStartedEffect) {
        Layer().SetMusicTitle(GetContext()->BattleMusicId(), GetContext()->UseCharacterIds());
        co_await WaitUntil([this] { return Layer().IsLoopingMusicTitleEffect(); });
        SetDanceScene(DanceSceneCreateInfo::NoBgmChannel, false);
        co_await WaitUntil([this] { return IsReadyToOpen(); });
        Layer().ReleaseLoopMusicTitle();
    }
    Layer().SetFilter(false);
}

// In gvg the speakers come from the avatars in the context, each mapped to her character; the
// other modes use the character ids that the context gives.
std::vector<int> StartState::OpeningSpeakers() const
{
    if (GetContext()->GameMode() != GameMode::gvg)
        return GetContext()->UseCharacterIds();
    return Select(GetContext()->Avatars(),
                  [](const auto& avatar) { return UnitAvatar::AvatarIdToCharacterId(avatar->AvatarId()); });
}

void ActionState::Enter()
{
    BattleStateBase::Enter();
    Layer().OnSkipTapped().Subscribe(subscriptions, [this] { OnSkip(); });
    SetBgm(0);
    Layer().SetAvatarInteractable(true, false);
    Layer().ShowButton();
}

Routine ActionState::MainCoroutine()
{
    co_await BattleActionCoroutine([this](BattleActionBase& action) {
        // The model changes first, since Play shows what Execute has worked out.
        ExecutionBattleAction(action);
        PlayBattleAction(action);
    });
    co_await WaitUntilClockPasses(GetContext()->BattleResult()->BattleEndMilliseconds());
    Machine().SendEvent(StateEventId::Result);
}

// Skipped actions change the model without drawing it, so the avatars, gauge, messages and turn
// number are brought up to date here in one go. The turn number is read after the skip, when it is
// that of the last turn reached.
void ActionState::OnSkip()
{
    StateContext& context = *GetContext();
    context.CurrentBattleMilliseconds = static_cast<float>(context.BattleResult()->BattleEndMilliseconds());
    SkipBattleAction();
    SetAvatarUI();
    SetAppealGaugeUI(false);
    SetMessageLogsFromStock();
    Layer().SetTurnNumber(context.CurrentTurnNumber, false);
    Machine().SendEvent(StateEventId::Result);
}

void ResultState::Enter()
{
    BattleStateBase::Enter();
    const StateContext& context = *GetContext();
    Layer().SetAvatarInteractable(false, true);
    Layer().SetResult(context.IsUseCharacterIds() ? VoiceCharacter{0, context.UseCharacterIds()}
                                                  : context.VoiceCharacter());
    SetAppealGaugeUIByResult();
    SetResultLog();
    SetMessageLogsFromStock();
    // The cast gives nothing for the result of another mode, so the line appears only for a boss
    // cleared for the first time. It is pushed after the stocked messages are set, so that it
    // follows them.
    if (const auto boss = context.BattleResult().As<ProduceBossStartResponse>(); boss && boss->IsFirstClear)
        Layer().PushLog(LogLine(LocalizationText::Get("BattleLog-AddBossChallenge")));
}

} // namespace Orvel::Battle
