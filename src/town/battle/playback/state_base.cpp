/*
 * Holds the steps that the states of a battle playback share: the clock, the music, the dance
 * scene, the action queue and the battle layer's display. Actions wait in BattleActions and move
 * to ExecutionBattleActions once the clock reaches them, either one by one through
 * BattleActionCoroutine or in bulk through SkipBattleAction. The context returned by Playback()
 * carries the data from step to step. Lines that are not shown at once collect in StockMessageLogs
 * until SetMessageLogsFromStock pushes them.
 */
#include "town/battle/playback/state_base.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "base/numbers/numeric.h"
#include "core/objects/component_locator.h"
#include "engine/scene/time.h"
#include "messages/overlay_messages.h"
#include "sound/sound_manager.h"
#include "sound/sound_manager_extensions.h"
#include "stage/dance/dance_messages.h"
#include "stage/dance/dance_scene_manager.h"
#include "town/battle/battle_layer_base.h"
#include "town/battle/playback/summary_lines.h"

namespace Orvel::Battle {
namespace {

using Constants::FieldType;

// Used for both fades when a song starts and for the one when it stops.
constexpr float BgmFadeSeconds = 0.5f;

/// Whoever is to dance next takes her position now.
Ref<DanceSceneCreateInfo> CastDanceScene(StateContextBase& context, int bgmChannel)
{
    std::vector<DanceSceneCreateInfo::AvatarCostumeInfo> dancers;
    for (DancePosition& position : context.DanceUuIds) {
        LogInfo("{} => {}", position.Current, position.Target);
        // Makes a support change visible on stage: ExecutionChangeAvatar sets just the Target, and
        // the newcomer dances from the next scene on.
        position.Current = position.Target;
        const Ref<Avatar> avatar = FindAvatar(context.Avatars(), position.Current);
        // Comes before DanceCostumeId is read below, so that a replaced costume reaches the
        // dancer's entry.
        avatar->OverwriteCostumeIdIfNeeded(context.BattleResult());
        dancers.push_back(
            {avatar->AvatarId(), avatar->DanceCostumeId(), avatar->UserInfo->hair_id, avatar->MotionPositionIndex});
    }
    return New<DanceSceneCreateInfo>(dancers, context.BackgroundId(), context.BattleMusicId(), bgmChannel,
                                     context.GameMode() != GameMode::lesson);
}

} // namespace

// An override that does not call this will not send the curtain message when the stage movie
// message arrives.
void PlaybackState::Enter()
{
    Broker::Receive<StageScreenMovieMessage>().Subscribe(
        subscriptions, [] { Broker::Publish(CurtainMessage{.IsFadeIn = false, .IsAnimation = true}); });
}

void PlaybackState::StartBattleTimeCalculation(int64_t offsetTime)
{
    // The offset is in milliseconds and is set before the clock is released, so counting goes on
    // from there.
    Playback().CurrentBattleMilliseconds = static_cast<float>(offsetTime);
    Playback().IsBattleTimeCalculation = true;
}

void PlaybackState::UpdateBattleMilliseconds()
{
    // Delta is in seconds, so a frame of 0.02 adds 20 milliseconds. While the flag is off the
    // clock stands still, and waiting actions with it.
    if (Playback().IsBattleTimeCalculation)
        Playback().CurrentBattleMilliseconds += Time::Delta() * 1000;
}

// The channel returned is the one to hand to SetDanceScene.
int PlaybackState::SetBgm(float startTime)
{
    const int channel = PlayBGMFromResource(ComponentLocator::Get<SoundManager>(), Playback().SoundName(), 0, 0, 0,
                                            BgmFadeSeconds, BgmFadeSeconds, startTime);
    OnSetBgm();
    return channel;
}

void PlaybackState::StopBgm()
{
    ComponentLocator::Get<SoundManager>()->StopBGM(SoundManager::AllChannels, BgmFadeSeconds);
}

void PlaybackState::SetDanceScene(int bgmChannel, bool isForceLoad)
{
    // Done before the stage is checked, so the dance positions are brought up to date even when
    // there is nothing to build.
    const Ref<DanceSceneCreateInfo> info = CastDanceScene(Playback(), bgmChannel);
    const auto manager = ComponentLocator::GetOrNull<DanceSceneManager>();
    // Remembered in the context, because IsDanceSceneReady must then report ready. Otherwise a
    // battle without a stage would wait for a scene that is not coming.
    Playback().IsWithoutStage = !manager || !info->IsBuildable();
    if (Playback().IsWithoutStage) {
        LogWarning("The battle has no stage: song {}, stage {}", info->BattleMusicId, info->StageId);
        if (manager)
            manager->Clear();
        Broker::Publish(CurtainMessage{.IsFadeIn = false, .IsAnimation = true});
        return;
    }

    // A loaded scene that matches is kept. With isForceLoad it is built again, but the curtain
    // message still follows needsLoad alone.
    const bool needsLoad = !manager->IsLoaded() || !manager->IsMatch(*info);
    Broker::Publish(CurtainMessage{.IsFadeIn = needsLoad, .IsAnimation = true});
    if (needsLoad || isForceLoad) {
        Broker::Publish(DefaultVirtualCameraMessage{true});
        manager->CreateDanceScene(info);
    }
}

bool PlaybackState::IsDanceSceneReady() const
{
    const auto manager = ComponentLocator::GetOrNull<DanceSceneManager>();
    return Playback().IsWithoutStage || !manager || manager->IsLoaded();
}

// Voices are waited for even when the battle has no stage.
bool PlaybackState::IsReadyToOpen() const
{
    return IsDanceSceneReady() && Playback().AreVoicesLoaded();
}

// The queue must not be empty. The action is recorded as executed before anyone runs it.
Ref<BattleActionBase> PlaybackState::TakeNextAction()
{
    StateContextBase& context = Playback();
    context.ExecutionBattleActions.push_back(context.BattleActions.front());
    context.BattleActions.pop_front();
    return context.ExecutionBattleActions.back();
}

// Plays the queue in order, and ends when it is empty. The reference held in next keeps the
// awaited action alive, so comparing it with the front after the wait is reliable.
Routine PlaybackState::BattleActionCoroutine(ActionCallback callback)
{
    StateContextBase& context = Playback();
    while (!context.BattleActions.empty()) {
        const Ref<BattleActionBase> next = context.BattleActions.front();
        const auto start = static_cast<float>(next->StartMilliseconds);
        // An action whose time has come runs without a wait; one that waits goes on once the clock
        // is past its start. For a start of 1500, a clock at 1500 runs it at once, and a clock at
        // 1490 waits until it exceeds 1500.
        if (context.CurrentBattleMilliseconds < start)
            co_await WaitWhile([&] { return context.CurrentBattleMilliseconds <= start; });
        // A skip may have applied it meanwhile.
        if (context.BattleActions.empty() || context.BattleActions.front() != next)
            continue;
        // The action leaves the queue before the callback sees it, so the loop does not meet it
        // again.
        RunGuarded("a battle action", [&] { callback(*TakeNextAction()); });
    }
}

void PlaybackState::PlayBattleAction(BattleActionBase& action)
{
    action.Play(Playback());
    // Read after Play, so that a line written during it is still pushed.
    if (action.LogCellParameter)
        Playback().BattleLayerBase->PushLog(*action.LogCellParameter);
    SetAppealGaugeUI(true);
}

// Applies what is due without playing it, and stocks the lines. It stops at the first later
// action, so the queue must be sorted by start: with the clock at 5000, starts of 1000 and 5000
// are taken and 5200 stays.
void PlaybackState::SkipBattleAction()
{
    StateContextBase& context = Playback();
    while (!context.BattleActions.empty() &&
           static_cast<float>(context.BattleActions.front()->StartMilliseconds) <= context.CurrentBattleMilliseconds) {
        const Ref<BattleActionBase> action = TakeNextAction();
        ExecutionBattleAction(*action);
        if (action->LogCellParameter)
            context.StockMessageLogs.push_back(*action->LogCellParameter);
    }
}

void PlaybackState::SetAvatarUI()
{
    const AvatarList& avatars = Playback().Avatars();
    const auto standing = [&](bool isPlayer, FieldType field) {
        return OrderBy(
            Where(avatars, [&](const auto& unit) { return unit->IsPlayer == isPlayer && unit->FieldType == field; }),
            &Avatar::Order);
    };
    // Counts by the field a unit began in, so a slot remains after she has moved forward. With two
    // reserves, one of them called up, the list holds one unit and the count is still 2.
    const auto supportSlots = [&](bool isPlayer) {
        return Count(avatars, [&](const auto& unit) {
            return unit->IsPlayer == isPlayer && unit->DefaultFieldType == FieldType::Reserve;
        });
    };
    Playback().BattleLayerBase->SetAvatar(standing(true, FieldType::Forward), standing(false, FieldType::Forward),
                                          standing(true, FieldType::Reserve), supportSlots(true),
                                          standing(false, FieldType::Reserve), supportSlots(false));
}

void PlaybackState::SetAppealGaugeUI(bool isPercentageOnly)
{
    const AppealGaugeCalculator& gauge = *Playback().AppealGaugeCalculator;
    if (!isPercentageOnly)
        ShowAppealGauge(gauge.Percentage);
    else if (!Approximately(gauge.CurrentRatio, gauge.PreviousRatio))
        Playback().BattleLayerBase->SetAppealPercentage(gauge.Percentage, gauge.CurrentRatio > gauge.PreviousRatio);
}

// The outcome alone decides, so the gauge ends at one of its limits wherever it stood.
void PlaybackState::SetAppealGaugeUIByResult()
{
    ShowAppealGauge(Playback().IsWin() ? Constants::MaxAppealGaugePercentage : Constants::MinAppealGaugePercentage);
}

void PlaybackState::ShowAppealGauge(int percentage)
{
    const StateContextBase& context = Playback();
    context.BattleLayerBase->SetAppealGauge(percentage, context.PlayerRank, context.EnemyRank,
                                            context.GameMode() == GameMode::gvg, context.IsPlayerAttack);
}

void PlaybackState::SetStartLog()
{
    Append(Playback().StockMessageLogs, StartLines(Playback()));
}

void PlaybackState::SetResultLog()
{
    Append(Playback().StockMessageLogs, ResultLines(Playback()));
}

void PlaybackState::SetMessageLogsFromStock()
{
    // The exchange empties the stock before the first push, so a second call does not repeat the
    // lines.
    for (const LogLine& line : std::exchange(Playback().StockMessageLogs, {}))
        Playback().BattleLayerBase->PushLog(line);
}

} // namespace Orvel::Battle
