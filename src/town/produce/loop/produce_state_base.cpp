/*
 * Gives the three states their common handling of screen changes, clocks, music and web requests.
 * Entering a state subscribes it to the director's broker, and what the messages bring is written
 * to the shared context, where the next state finds it. Both clocks advance by the difference
 * between two readings of the server's time, and the song's position is derived from the dance
 * clock. The two requests are routines that a state awaits, and they leave their outcome in the
 * context.
 */
#include "town/produce/loop/produce_state_base.h"

#include "core/objects/component_locator.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/broker.h"
#include "masterdata/error_table.h"
#include "messages/overlay_messages.h"
#include "messages/player_messages.h"
#include "network/api_error_supervisor.h"
#include "network/apis/player/produce.h"
#include "network/web_routine.h"
#include "sound/sound_manager.h"
#include "stage/dance/dance_scene_manager.h"
#include "town/produce/screen/resident_produce_layer.h"

namespace Orvel::Produce {
namespace {

ProduceStageStartRequest GetProduceStageStartRequest(int nextStageId)
{
    ProduceStageStartRequest request;
    request.changed_stage_id = nextStageId;
    // `EmptyStageId` means that no move is wanted: the flag is then false, though the id is sent
    // all the same.
    request.is_stage_changed = nextStageId != ProduceStageBase::EmptyStageId;
    return request;
}

} // namespace

void ProduceStateBase::Enter()
{
    StateBase::Enter();

    Broker::Receive<UpdatePlayerSetListEntityMessage>().Subscribe(
        subscriptions, [this](const UpdatePlayerSetListEntityMessage& message) {
            // The song can only be worked out once there is a battle result, because
            // `ProduceMusicNumber` reads it.
            if (message.GameMode == GameMode::stage && Context().BattleResult())
                UpdateMusicInfo();
        });

    MessageBroker& broker = Context().Broker;
    broker.Receive<ProduceActive>().Subscribe(subscriptions, [this](const ProduceActive& message) {
        OnProduceActive(message.ResidentProduceLayer, message.IsActive);
    });
    broker.Receive<ProducePause>().Subscribe(
        subscriptions, [this](const ProducePause& message) { message.IsPause ? OnPause() : OnResume(); });
    broker.Receive<NextChallengeProduce>().Subscribe(
        subscriptions, [this](const NextChallengeProduce& message) { Context().ReserveNextStage(message.StageId); });
}

void ProduceStateBase::OnProduceActive(Handle<TownResidentProduceLayer> layer, bool isActive)
{
    // Inactive and without a layer is what the director's `Clear` publishes. The state stops
    // listening, and the context is left as it was.
    if (!isActive && !layer)
        return subscriptions.DropAll();

    // Both are set before `OnEnable` runs, because `ShownScreen` answers from them and the
    // overrides dereference it unchecked.
    Context().BattleLayerBase = layer;
    Context().IsActive = isActive;
    if (isActive)
        return OnEnable();

    if (const auto dance = ComponentLocator::GetOrNull<DanceSceneManager>())
        dance->Clear();
    Broker::Publish(CurtainMessage{.IsFadeIn = false, .IsAnimation = false});
}

void ProduceStateBase::OnEnable()
{
    FadeOutBgm(BgmFadeSeconds);
    if (Context().BattleResult())
        ShowField();
    if (const Row<ProduceStageData> stage = Context().CurrentStageData())
        ShownScreen()->SetStageInformation(*stage, Context().BattleMusicId(), Context().CurrentProduceMusicNumber);
}

Handle<TownResidentProduceLayer> ProduceStateBase::ShownScreen() const
{
    return Context().IsActive ? Context().ResidentProduceLayer() : nullptr;
}

void ProduceStateBase::MoveOn(StateEventId event)
{
    // A refused event leaves `LastStateEventId` alone, so it keeps naming the last transition that
    // was accepted.
    if (Machine().SendEvent(event))
        Context().LastStateEventId = event;
}

void ProduceStateBase::ShowField()
{
    SetAvatarUI();
    SetAppealGaugeUI(false);
    SetMessageLogsFromStock();
}

void ProduceStateBase::StartBattleTimeCalculation(int64_t offsetTime)
{
    StateBase::StartBattleTimeCalculation(offsetTime);
    // The next update measures from here. Otherwise its first step would add time that
    // `offsetTime` already covers.
    Context().PrevTime = ServerDateTime::Now();
}

void ProduceStateBase::UpdateBattleMilliseconds()
{
    StateContext& context = Context();
    const DateTimeOffset now = ServerDateTime::Now();
    // `PrevTime` is replaced in the same step, so an interval is counted once however often this
    // is called. After 8 seconds without an update, the next call adds 8000 to each running clock;
    // a stopped clock misses them.
    const auto elapsed = static_cast<float>((now - std::exchange(context.PrevTime, now)).TotalMilliseconds());
    if (context.IsBattleTimeCalculation)
        context.CurrentBattleMilliseconds += elapsed;
    if (context.IsDanceTimeCalculation)
        context.CurrentDanceMilliseconds += elapsed;
}

int ProduceStateBase::SetBgm()
{
    // The dance clock is not wrapped at the song's end. At 200000 ms with a dance of 90 seconds,
    // `fmod(200, 90)` starts the song at 20 seconds. With the length unknown it is started at 200,
    // and `CheckBgm` looks at it again.
    startBgmSeconds = Context().CurrentDanceMilliseconds / 1000;
    if (DanceDuration() > 0)
        startBgmSeconds = std::fmod(startBgmSeconds, DanceDuration());
    else
        RunRoutine(*this, CheckBgm());
    return StateBase::SetBgm(startBgmSeconds);
}

/// The song was started before its length was known, and so perhaps past its end.
Routine ProduceStateBase::CheckBgm()
{
    // Once the screen is hidden, the next scene to load is somebody else's.
    co_await WaitWhile([this] { return ShownScreen() && DanceDuration() <= 0; });
    if (!ShownScreen() || DanceDuration() > startBgmSeconds)
        co_return;

    // Read afresh from the clock, which may have moved on while the length was awaited.
    startBgmSeconds = std::fmod(Context().CurrentDanceMilliseconds / 1000, DanceDuration());
    FadeOutBgm(BgmFadeSeconds);
    StateBase::SetBgm(startBgmSeconds);
}

void ProduceStateBase::FadeOutBgm(float seconds)
{
    ComponentLocator::Get<SoundManager>()->StopBGM(SoundManager::AllChannels, seconds);
}

float ProduceStateBase::DanceDuration()
{
    const auto dance = ComponentLocator::GetOrNull<DanceSceneManager>();
    // 0 stands for an unknown length. Callers test for it before they use the value as a divisor.
    return dance && dance->IsLoaded() ? static_cast<float>(dance->DanceSceneDuration()) : 0;
}

void ProduceStateBase::UpdateMusicInfo()
{
    StateContext& context = Context();
    const int number = context.ProduceMusicNumber();
    std::string soundName = context.SoundName();
    // Fights that bring their own music all have the number 0, so the name has to be compared as
    // well.
    if (number != context.CurrentProduceMusicNumber || soundName != context.CurrentSoundName)
        context.CurrentDanceMilliseconds = 0;
    context.CurrentProduceMusicNumber = number;
    context.CurrentSoundName = std::move(soundName);
}

bool ProduceStateBase::IsStopApiRequest()
{
    const auto director = ComponentLocator::GetOrNull<ProduceDirector>();
    // A missing director counts as stopped, which also ends the loop in `StartRequest`.
    return !director || director->IsStopApiRequest;
}

Routine ProduceStateBase::StartRequest(int nextStageId)
{
    StateContext& context = Context();
    // Cleared first, so that `CurrentStageData` stays empty if no start is answered.
    // `StartState::Run` ends on that.
    context.ProduceStageStart = nullptr;
    // The switch is read before each try. Setting it does not cut short a request under way or the
    // handling of its error.
    while (!IsStopApiRequest()) {
        const auto order = WebRoutine::Create(GetProduceStageStartRequest(nextStageId));
        co_await order->Send();
        if (order->IsSuccess()) {
            context.StartResponse = order->Response();
            context.SetBattleResult(order->Response());
            context.ProduceStageStart = order->Response();
            co_return;
        }

        const auto handling = IApiErrorSupervisor::Instance()->AsyncApiErrorHandle(order->ErrorCode().value_or(""));
        co_await handling;
        // The server is still waiting for the last stage to be ended.
        if (handling->Result && handling->Result->Logic == ErrorLogicType::UniqueHandle)
            co_await EndRequest();
    }
}

Routine ProduceStateBase::EndRequest()
{
    StateContext& context = Context();
    // Reset before the early return, so that a call that sends nothing does not keep the flag of
    // an earlier one.
    context.IsAlreadyExecutedEnd = false;
    // A stage that cannot be ended must not be credited with the reward of the one before.
    context.Reward = nullptr;
    if (IsStopApiRequest())
        co_return;

    const auto order = WebRoutine::Create(ProduceStageEndRequest());
    co_await order->Send();
    if (order->IsSuccess()) {
        context.EndResponse = order->Response();
        context.Reward = order->Response()->reward;
        co_return;
    }

    const std::string code = order->ErrorCode().value_or("");
    // A failure without a code is not looked up, and leaves the flag false.
    context.IsAlreadyExecutedEnd =
        !code.empty() && ToErrorNameType(code) == ErrorNameType::OrvelProduceAlreadyExecutedEndProgressError;
    co_await IApiErrorSupervisor::Instance()->AsyncApiErrorHandle(code);
}

} // namespace Orvel::Produce
