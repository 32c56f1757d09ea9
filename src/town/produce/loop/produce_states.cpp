/*
 * Plays a stage as a chain of three states, each of which starts a routine on entry and leaves
 * through `MoveOn`. Start waits out the opening, Action works through the fight until its end, and
 * Result has the stage ended and waits for the server's end time. The routines go on while the
 * screen is hidden, so they ask `ShownScreen` again after a wait, and `OnEnable` redraws the
 * present when the screen returns. `IsNextBgm`, decided in Result, tells the next stage whether
 * the song carries on.
 */
#include "town/produce/loop/produce_states.h"

#include "base/numbers/numeric.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/broker.h"
#include "masterdata/localization_text.h"
#include "messages/overlay_messages.h"
#include "network/apis/player/produce.h"
#include "network/entities/player/player_set_list_entity.h"
#include "town/battle/battle_messages.h"
#include "town/battle/battle_utility.h"
#include "town/produce/screen/resident_produce_layer.h"

namespace Orvel::Produce {

void StartState::Enter()
{
    ProduceStateBase::Enter();
    isStartWait = false;
    Context().CurrentTurnNumber = 0;

    std::vector<LogLine>& stock = Context().StockMessageLogs;
    // With 230 lines in stock the oldest 30 go. The size test keeps `end() - MaxStockedLines` from
    // reaching before the beginning of a shorter stock.
    if (stock.size() > MaxStockedLines)
        stock.erase(stock.begin(), stock.end() - MaxStockedLines);

    RunRoutine(*this, Run());
}

Routine StartState::Run()
{
    StateContext& context = Context();
    // Kept for the comparison after the wait. If 7 is asked for and 9 is reserved meanwhile, 9 is
    // not forgotten, and the next start asks for it.
    const int askedStageId = context.StageToAskFor();
    co_await StartRequest(askedStageId);
    // Empty when requests were stopped before a start was answered. The routine then ends without
    // an event, and the machine stays in this state.
    const Row<ProduceStageData> stage = context.CurrentStageData();
    if (!stage)
        co_return;

    SetMusicInfo();
    Broker::Publish(StartProduce{stage->Id});
    // Another may have been reserved while the start was asked for.
    if (askedStageId != ProduceStageBase::EmptyStageId && context.NextStageId == askedStageId)
        context.ForgetNextStage();
    SetStartLog();
    // A stage that the server started 3.2 seconds ago gives an offset of 3200.
    StartBattleTimeCalculation(
        TruncateToInt((ServerDateTime::Now() - context.ProduceStageStart->StartTime()).TotalMilliseconds()));
    SkipBattleAction();
    if (const auto screen = ShownScreen())
        ShowOpening(*screen, *stage);

    isStartWait = true;
    const auto openingEnd = static_cast<float>(context.BattleResult()->BattleResource()->BattleStartMilliseconds());
    // In a fight joined after its opening, the clock is already past `openingEnd` and nothing is
    // left to wait for.
    co_await WaitWhile([&] { return context.CurrentBattleMilliseconds <= openingEnd; });
    MoveOn(StateEventId::Action);
}

void StartState::SetMusicInfo()
{
    // The first stage goes on with the song that was playing when the application last ran.
    const auto setList = EntityRepository::Get<PlayerSetListEntity>();
    // The exchange opens this branch on the first pass only. With a negative index that pass falls
    // through, and `IsNextBgm`, true from the outset, moves the set list on. Later, a false
    // `IsNextBgm` leaves the index as it is, and the song with it.
    if (!std::exchange(isFirstSetMusicInfo, true) && setList->CurrentIndexProduceMusic() >= 0)
        UpdateMusicInfo();
    else if (Context().IsNextBgm)
        setList->NextIndexForProduceMusic();
}

void StartState::ShowOpening(TownResidentProduceLayer& screen, const ProduceStageData& stage)
{
    ShowField();
    screen.SetAvatarInteractable(false, false);
    screen.SetStageInformation(stage, Context().BattleMusicId(), Context().CurrentProduceMusicNumber);
    screen.SetStart(Context().UseCharacterIds());
    screen.ShowCoolTime(false, true);
    // A song that carries on from the last stage must be neither faded out nor covered by the
    // curtain.
    if (Context().IsNextBgm) {
        FadeOutBgm(BgmFadeSeconds);
        Broker::Publish(CurtainMessage{.IsFadeIn = true, .IsAnimation = true});
    }
}

void StartState::OnEnable()
{
    ProduceStateBase::OnEnable();
    TownResidentProduceLayer& screen = *ShownScreen();
    screen.SetAvatarInteractable(false, false);
    screen.SetCountDown(0, false);
    // Until the fight has started the cool time is shown, and afterwards the thumbnails: the two
    // calls take opposite values.
    screen.ShowAvatarThumbnail(isStartWait);
    screen.ShowCoolTime(!isStartWait, false);
}

void ActionState::Enter()
{
    ProduceStateBase::Enter();
    StateContext& context = Context();
    if (const auto screen = ShownScreen())
        screen->SetAvatarInteractable(true, false);

    // A fight that is joined halfway has its dance halfway too.
    if (!std::exchange(context.IsDanceTimeCalculation, true) && !context.ExecutionBattleActions.empty()) {
        // With the first action at 4000 and the battle clock at 10000, the dance begins at 6000.
        // Later stages find the flag set and keep the running position.
        const auto firstAction = static_cast<float>(context.ExecutionBattleActions.front()->StartMilliseconds);
        context.CurrentDanceMilliseconds = context.CurrentBattleMilliseconds - firstAction;
    }
    Start(true);
}

void ActionState::Exit()
{
    mainRoutine.Stop();
    ProduceStateBase::Exit();
}

void ActionState::Start(bool isEnter)
{
    SkipBattleAction();
    if (const auto screen = ShownScreen()) {
        ShowField();
        screen->SetTurnNumber(Context().CurrentTurnNumber, true);
        SetDanceScene(SetBgm(), isEnter && Context().IsNextBgm);
    }
    // Nothing runs on entry or after `OnPause`. If a routine is still going it is kept, as a
    // second would replay the fight beside it.
    if (!mainRoutine.IsRunning())
        mainRoutine = RunRoutine(*this, Run());
}

Routine ActionState::Run()
{
    co_await BattleActionCoroutine([this](Battle::BattleActionBase& action) { OnBattleAction(action); });
    const auto end = static_cast<float>(Context().BattleResult()->BattleEndMilliseconds());
    // The last action may come before the fight's end, so the state stays until the clock has
    // passed it.
    co_await WaitWhile([&] { return Context().CurrentBattleMilliseconds <= end; });
    MoveOn(StateEventId::Result);
}

void ActionState::OnBattleAction(Battle::BattleActionBase& action)
{
    // Done whether or not the screen is shown, and before the action is played, so that the model
    // is up to date when `ShowField` next draws it.
    ExecutionBattleAction(action);
    if (ShownScreen())
        PlayBattleAction(action);
    else if (action.LogCellParameter)
        Context().StockMessageLogs.push_back(*action.LogCellParameter);
}

void ActionState::OnResume()
{
    // The server's time ran on while the routine was stopped, so the clocks must catch up before
    // `Start` skips by them.
    UpdateBattleMilliseconds();
    Start(false);
}

void ActionState::OnEnable()
{
    ProduceStateBase::OnEnable();
    TownResidentProduceLayer& screen = *ShownScreen();
    screen.SetAvatarInteractable(true, false);
    screen.ShowAvatarThumbnail(true);
    screen.SetTurnNumber(Context().CurrentTurnNumber, false);
    screen.ShowCoolTime(false, false);
    SetDanceScene(SetBgm(), false);
}

void ResultState::Enter()
{
    ProduceStateBase::Enter();
    // Stands unless `Run` finds, with the screen on show, that the song outlasts the stage. A
    // stage that ends unseen is therefore followed by a new song.
    Context().IsNextBgm = true;
    isStopBgm = false;
    isResultWait = false;
    RunRoutine(*this, Run());

    if (const auto screen = ShownScreen()) {
        screen->SetAvatarInteractable(false, false);
        screen->SetCountDown(Context().EndWaitSeconds(), true);
        SetAppealGaugeUIByResult();
    }
}

Routine ResultState::Run()
{
    StateContext& context = Context();
    co_await EndRequest();
    SetResultLog();
    if (context.IsAlreadyExecutedEnd)
        context.StockMessageLogs.emplace_back(LocalizationText::Get("BattleLog-ResumeProduce"));
    // Asked only now, as the screen may have come or gone while the request was out.
    if (const auto screen = ShownScreen())
        ShowResult(*screen);
    Broker::Publish(EndProduce{});
    SetPreparationLog();
    isResultWait = true;

    co_await WaitWhile([this] { return RemainingMilliseconds() > BgmFadeOutMillSeconds; });
    // With the dance at 80 seconds and 5 left, the song must last 85. One of 90 seconds carries
    // on, while one of 84 gives way to the next.
    if (ShownScreen() && DanceDuration() > 0)
        context.IsNextBgm = DanceDuration() < (context.CurrentDanceMilliseconds + RemainingMilliseconds()) / 1000;
    isStopBgm = context.IsNextBgm;
    BgmFadeOut();

    // An absolute time on the server's clock, so this wait, unlike the one above, does not depend
    // on the battle clock.
    const DateTimeOffset end = context.ProduceStageStart->EndTime().AddMilliseconds(BattleEndOffsetMillSeconds);
    co_await WaitWhile([end] { return end > ServerDateTime::Now(); });
    MoveOn(StateEventId::Start);
}

void ResultState::ShowResult(TownResidentProduceLayer& screen)
{
    const StateContext& context = Context();
    // Without a reward the end was not answered and there is no result to show. The cool time and
    // the stocked lines appear regardless.
    if (context.Reward)
        screen.SetResult(context.IsWin(), context.GameMode(), context.VoiceCharacter(),
                         context.BattleResult()->BattleResource()->deck_name, ResultRewards());
    screen.ShowCoolTime(true, true);
    SetMessageLogsFromStock();
}

/// What a won fight that the server ended brought; nothing for a lost one, or one that could not be ended.
std::optional<std::vector<Battle::ResultReward::Parameter>> ResultState::ResultRewards() const
{
    const StateContext& context = Context();
    if (!context.Reward || !context.IsWin())
        return std::nullopt;
    return Battle::BattleUtility::GetResultRewardParameters(*context.Reward);
}

void ResultState::SetPreparationLog()
{
    Context().StockMessageLogs.emplace_back(LocalizationText::Get("BattleLog-Ready"));
    if (ShownScreen())
        SetMessageLogsFromStock();
}

float ResultState::RemainingMilliseconds() const
{
    const auto end = static_cast<float>(Context().ProduceStageStart->EndMilliseconds());
    // The clock runs on past the stage's end during the last wait. Held at 0, the rest still
    // leaves `BgmFadeOut` a whole second.
    return std::max(end - Context().CurrentBattleMilliseconds, 0.0f);
}

void ResultState::BgmFadeOut()
{
    // With 5000 ms left, the fade takes (5000 + 1000) / 1000 = 6 seconds.
    if (ShownScreen() && isStopBgm)
        FadeOutBgm((RemainingMilliseconds() + BgmFadeOutOffsetMillSeconds) / 1000);
}

void ResultState::OnSetBgm()
{
    if (Context().LastStateEventId == StateEventId::Result)
        BgmFadeOut();
}

void ResultState::OnEnable()
{
    ProduceStateBase::OnEnable();
    TownResidentProduceLayer& screen = *ShownScreen();
    screen.SetAvatarInteractable(false, false);
    screen.SetCountDown(Context().EndWaitSeconds(), false);
    SetDanceScene(SetBgm(), false);
    // A screen that returns before the end request is dealt with has no result yet, and gets only
    // the countdown and the dance.
    if (isResultWait) {
        screen.ShowAvatarThumbnail(false);
        screen.ShowFinishedResult(Context().IsWin(), ResultRewards());
    }
    screen.ShowCoolTime(isResultWait, false);
}

void ResultState::OnResume()
{
    UpdateBattleMilliseconds();
    if (ShownScreen()) {
        // The clocks have just jumped, so the song is faded out and started again from its new
        // position.
        FadeOutBgm(BgmFadeSeconds);
        SetBgm();
    }
}

} // namespace Orvel::Produce
