/*
 * Runs a tutorial battle as three states: start, action and result. Each subscribes to its signals
 * on entry and runs one main routine, which in the first two ends by sending the event for the
 * next state. They share the context, whose clock CurrentBattleMilliseconds decides when the
 * recorded actions play, and PlayEventList switches that clock's calculation off while script
 * events play. A skip or a hurried result shortens the way to the end, but the closing event lists
 * still play.
 */
#include "tutorial/battle/tutorial_states.h"

#include "base/containers/collections.h"
#include "common/tutorial/tutorial_messages.h"
#include "core/objects/component_locator.h"
#include "sound/sound_manager.h"
#include "stage/dance/dance_scene_manager.h"
#include "town/battle/battle_messages.h"
#include "town/battle/model/constants.h"
#include "town/battle/result/result_effect.h"
#include "tutorial/battle/tutorial_battle_layer_base.h"
#include "tutorial/battle/tutorial_event_sequence.h"

namespace Orvel::TutorialBattles {

using Battle::Avatar;
using Battle::Constants::StateEventId;

TutorialStateContext::TutorialStateContext(Handle<TutorialBattleLayerBase> layer, MessageBroker& broker,
                                           Battle::BattleSetting battleSetting)
    : StateContextBase(layer, broker, battleSetting), BattleLayer(layer)
{
    BattleLayerBase = layer;
    IsPlayerAttack = true;
}

void TutorialStateContext::CreateDanceUuIds(bool /*isPvpEx*/)
{
    // MotionPositionIndex is the dancer's place in this list, so it starts empty: forward members
    // with Order 1, 2 and 4 get 0, 1 and 2, without a gap.
    DanceUuIds.clear();
    const Battle::AvatarList dancers = OrderBy(
        Where(Avatars(), [](const auto& avatar) { return avatar->IsPlayer && avatar->IsForward(); }), &Avatar::Order);
    for (const auto& dancer : dancers) {
        dancer->MotionPositionIndex = Count(DanceUuIds);
        DanceUuIds.push_back({.Current = "", .Target = dancer->Uuid()});
    }
}

void TutorialStateBase::Enter()
{
    StateBase::Enter();
    GetContext()->Broker.Receive<NextTutorialEvent>().Subscribe(subscriptions, [this] { OnNextTutorialEvent(); });
    // The routine could otherwise go on with the script, or send the machine an event, while the
    // layer is exiting.
    Layer().OnExiting().Subscribe(subscriptions, [this] { StopRoutine(); });
}

void TutorialStateBase::Exit()
{
    StateBase::Exit();
    StopRoutine();
}

Routine TutorialStateBase::MainCoroutine()
{
    co_await NextFrame();
}

void TutorialStateBase::StartRoutine()
{
    StartRoutine(MainCoroutine());
}

void TutorialStateBase::StartRoutine(Routine routine)
{
    mainRoutine = RunRoutine(*this, std::move(routine));
}

void TutorialStateBase::StopRoutine()
{
    mainRoutine.Stop();
    mainRoutine = {};
}

TutorialBattleLayerBase& TutorialStateBase::Layer() const
{
    return *GetContext()->BattleLayer;
}

Routine TutorialStateBase::PlayEventList(TutorialEventList eventList)
{
    // Remembered for OnNextTutorialEvent, which compares it with the music playing then, as a view
    // opened by an event may have changed it.
    beforeSoundFileName = ComponentLocator::Get<SoundManager>()->GetBGMFileName(0);
    const auto dance = ComponentLocator::GetOrNull<DanceSceneManager>();
    danceSceneDuration = dance ? dance->DanceSceneDuration() : 0;
    // Off while the script plays, so that the battle does not run on behind it. If OnSkip stops
    // the routine in between, it stays off until the list that EndTheLive plays has ended.
    GetContext()->IsBattleTimeCalculation = false;
    co_await Layer().TutorialEventSequence().Play(std::move(eventList));
    GetContext()->IsBattleTimeCalculation = true;
}

void TutorialStateBase::OnNextTutorialEvent()
{
    if (ComponentLocator::Get<SoundManager>()->GetBGMFileName(0) == beforeSoundFileName)
        return;
    const double seconds = GetContext()->CurrentBattleMilliseconds / 1000.0;
    // The clock is wrapped to the dance's length, so that music and dance take up where the battle
    // stands: 95 s with a dance of 40 s gives 15 s. Without a dance the music starts from 0.
    const double startTime = danceSceneDuration > 0 ? std::fmod(seconds, danceSceneDuration) : 0;
    SetDanceScene(SetBgm(static_cast<float>(startTime)), false);
}

Routine TutorialStateBase::WaitUntilClockPasses(int64_t milliseconds)
{
    // Strictly past: a clock that stands exactly on the time still waits, so it must be running
    // here.
    co_await WaitWhile([&] { return GetContext()->CurrentBattleMilliseconds <= static_cast<float>(milliseconds); });
}

void TutorialStartState::Enter()
{
    TutorialStateBase::Enter();
    GetContext()->CurrentTurnNumber = 0;
    SetAvatarUI();
    SetAppealGaugeUI(false);
    Layer().SetAvatarInteractable(false, false);
    Layer().SetCountDown(0, false);
    StopBgm();
    StartRoutine();
}

Routine TutorialStartState::MainCoroutine()
{
    co_await (GetContext()->GameMode() == GameMode::boss ? BossOpening() : DefaultOpening());
    SetStartLog();
    SetMessageLogsFromStock();
    co_await WaitUntilClockPasses(GetContext()->BattleResult()->BattleResource()->BattleStartMilliseconds());
    Machine().SendEvent(StateEventId::Action);
}

Routine TutorialStartState::DefaultOpening()
{
    SetDanceScene(DanceSceneCreateInfo::NoBgmChannel, false);
    co_await NextFrame();
    Layer().SetFilter(false);
    co_await WaitUntil([this] { return IsDanceSceneReady(); });
    StartBattleTimeCalculation(0);
    if (GetContext()->IsSkip)
        GetContext()->CurrentBattleMilliseconds =
            static_cast<float>(GetContext()->BattleResult()->BattleResource()->BattleStartMilliseconds());
    else
        Layer().SetStart(GetContext()->UseCharacterIds());
}

Routine TutorialStartState::BossOpening()
{
    if (GetContext()->IsSkip) {
        SetDanceScene(DanceSceneCreateInfo::NoBgmChannel, false);
        co_await NextFrame();
        Layer().SetFilter(false);
        co_await WaitUntil([this] { return IsDanceSceneReady(); });
        StartBattleTimeCalculation(GetContext()->BattleResult()->BattleResource()->BattleStartMilliseconds());
        co_return;
    }
    Layer().SetMusicTitle(GetContext()->UseCharacterIds());
    // The scene is requested once the title loops, and the loop is released only when the scene is
    // ready, so the title covers the loading however long it takes.
    co_await WaitUntil([this] { return Layer().IsLoopingMusicTitleEffect(); });
    SetDanceScene(DanceSceneCreateInfo::NoBgmChannel, false);
    co_await WaitUntil([this] { return IsDanceSceneReady(); });
    Layer().ReleaseLoopMusicTitle();
    Layer().SetFilter(false);
    StartBattleTimeCalculation(0);
}

void TutorialActionState::Enter()
{
    TutorialStateBase::Enter();
    TutorialStateContext& context = *GetContext();
    Layer().OnSkipTapped().Subscribe(subscriptions, [this] { OnSkip(); });
    SetBgm(0);
    // A copy, since CheckTurnActionEvent erases what has played and the context's script must stay
    // whole.
    turnActionEventList = context.TutorialModel->TurnActionEvents();
    actionsCount = 0;
    Layer().SetAvatarInteractable(true, false);
    Layer().OnEnterAction();
    if (context.IsSkip)
        ApplyToTheEnd();
    StartRoutine();
}

Routine TutorialActionState::MainCoroutine()
{
    TutorialStateContext& context = *GetContext();
    while (!context.BattleActions.empty()) {
        const Ref<Battle::BattleActionBase> action = context.BattleActions.front();
        // Comes before the wait, so that the events show while the action is still ahead. The
        // action stays in BattleActions until the wait is over, so a skip in between still finds
        // it there.
        co_await CheckTurnActionEvent(*action);
        const auto start = static_cast<float>(action->StartMilliseconds);
        // An action whose start the clock has reached plays at once, so actions with the same
        // start follow one another without a wait.
        if (context.CurrentBattleMilliseconds < start)
            co_await WaitWhile([&] { return context.CurrentBattleMilliseconds <= start; });
        context.BattleActions.pop_front();
        context.ExecutionBattleActions.push_back(action);
        ExecutionBattleAction(*action);
        PlayBattleAction(*action);
        ++actionsCount;
    }
    co_await EndTheLive();
}

Routine TutorialActionState::EndTheLive()
{
    TutorialStateContext& context = *GetContext();
    co_await PlayEventList(context.TutorialModel->EndActionEventList());
    co_await WaitUntilClockPasses(context.BattleResult()->BattleEndMilliseconds());
    Machine().SendEvent(StateEventId::Result);
}

Routine TutorialActionState::CheckTurnActionEvent(const Battle::BattleActionBase& action)
{
    // The marker itself is counted after it has played, which makes the count 1, so an entry with
    // actionCount 1 can play before the action that follows the marker.
    if (dynamic_cast<const Battle::BattleTurnAction*>(&action))
        actionsCount = 0;
    if (turnActionEventList.empty())
        co_return;
    // At most one entry plays before an action. A later entry that is already due waits for the
    // next action, and one still left after the last action is not played.
    const TutorialModel::TurnActionEvent entry = turnActionEventList.front();
    const bool isEnemyDown =
        Any(GetContext()->Avatars(), [](const auto& avatar) { return !avatar->IsPlayer && !avatar->IsAlive(); });
    if (!entry.IsDue(GetContext()->CurrentTurnNumber, actionsCount, isEnemyDown))
        co_return;
    co_await PlayEventList(entry.EventList());
    turnActionEventList.erase(turnActionEventList.begin());
}

void TutorialActionState::OnSkip()
{
    // Stopped first, so that the old routine cannot go on performing actions or send Result a
    // second time.
    StopRoutine();
    ApplyToTheEnd();
    // The script's end of the live is hers too when she skips to it: it records that she has fought, so that the
    // result leads on, and a relaunch resumes, as after a live watched to its end.
    StartRoutine(EndTheLive());
}

void TutorialActionState::ApplyToTheEnd()
{
    TutorialStateContext& context = *GetContext();
    context.CurrentBattleMilliseconds = static_cast<float>(context.BattleResult()->BattleEndMilliseconds());
    // Comes before the UI calls, which show the state after the last action; the turn number too
    // is read only then.
    SkipBattleAction();
    SetAvatarUI();
    SetAppealGaugeUI(false);
    SetMessageLogsFromStock();
    Layer().SetTurnNumber(context.CurrentTurnNumber, false);
}

void TutorialResultState::Enter()
{
    TutorialStateBase::Enter();
    Layer().OnCloseTapped().Subscribe(subscriptions, [this] { OnClose(); });
    Layer().OnEnterResult();
    Layer().SetResult(GetContext()->UseCharacterIds());
    Layer().SetAvatarInteractable(false, false);
    SetAppealGaugeUIByResult();
    SetResultLog();
    SetMessageLogsFromStock();
    StartRoutine();
}

Routine TutorialResultState::MainCoroutine()
{
    // The script's pauses are real seconds and the result's animation runs on the game clock, which a slow device
    // leaves behind: what she won is shown whole before the script goes on, unless she closes it first.
    co_await WaitWhile(
        [this] { return Layer().ResultEffect().IsPlaying() && !Layer().TutorialEventSequence().IsHurried(); });
    co_await PlayEventList(GetContext()->TutorialModel->EndResultEventList());
}

void TutorialResultState::OnClose()
{
    // While the routine runs, a tap ends the wait for the animation and the script's pauses, but
    // events that wait for the player still wait. Only a tap after the routine has ended leaves
    // the battle.
    if (IsRoutineRunning())
        Layer().TutorialEventSequence().Hurry();
    else
        Layer().Exit();
}

} // namespace Orvel::TutorialBattles
