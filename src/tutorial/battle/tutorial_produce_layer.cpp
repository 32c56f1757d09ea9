/*
 * Sets up the tutorial's produce stage: InitializeOnce picks the step from the player's progress,
 * and Load fetches that step's battle, fills the stage labels and only then starts the state
 * machine. The battle's states call back through SetStart and SetResult. From the one finished
 * battle the helpers work out the gains of an hour, which the schedule shows when its guide is
 * tapped; a tap on the challenge guide moves on to the TutorialBattle view.
 */
#include "tutorial/battle/tutorial_produce_layer.h"

#include "common/tutorial/tutorial_manager.h"
#include "common/tutorial/tutorial_messages.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "engine/scene/component_registry.h"
#include "masterdata/common_setting.h"
#include "masterdata/produce/produce_stage.h"
#include "masterdata/units/avatar.h"
#include "network/models/produce_models.h"
#include "town/battle/battle_utility.h"
#include "town/battle/result/result_effect.h"
#include "town/produce/loop/playback_stage_battle_data.h"
#include "town/produce/screen/announcements.h"
#include "town/produce/screen/result_displays.h"
#include "tutorial/battle/tutorial_schedule.h"
#include "tutorial/guide/guide_messages.h"
#include "tutorial/guide/tutorial_guide_taps.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_names.h"

namespace Orvel::TutorialBattles {

REGISTER_COMPONENT(TutorialProduceLayer);

void TutorialProduceLayer::InitializeOnce()
{
    TutorialBattleLayerBase::InitializeOnce();
    ComponentLocator::Get<TutorialGuideTaps>()->OnTapped().Subscribe(this,
                                                                     [this](const std::string& id) { OnTapGuide(id); });

    // Until the members have joined, the stage is the demonstration.
    const TutorialStepType stageStep = TutorialManager::Instance()->CurrentStep() < TutorialStepType::MemberJoin2
                                           ? TutorialStepType::DemoProduce
                                           : TutorialStepType::Produce;
    RunRoutine(this, Load(stageStep));

    Broker::Publish(ActiveBackgroundMessage{false});
    // The button takes taps once a Guide or GuideFocusStart event names it:
    // TutorialEventSequence::FocusGuide publishes this message with the event's value as the id.
    Broker::Receive<FocusTutorialGuideMessage>()
        .Where([this](const FocusTutorialGuideMessage& focus) { return focus.Id == scheduleGuideId; })
        .Subscribe(this, [this] { scheduleButton->SetInteractable(true); });
    Broker::Publish(GlobalMenuTouchGuardActiveMessage{false});
    coolTime->Show(false);
}

Routine TutorialProduceLayer::Load(TutorialStepType stageStep)
{
    const std::string name = ToString(stageStep);
    co_await LoadData(name, name, true, stageStep == TutorialStepType::DemoProduce);
    if (stageStep == TutorialStepType::Produce)
        WriteDeckMembers();
    // Read only after LoadData has finished. Without stage data the labels are left as they are,
    // and the state machine starts all the same.
    if (const Ref<Produce::PlaybackStageBattleData> stageData = stageBattleData) {
        const auto stage = Table<ProduceStageData>().FirstWhere(&ProduceStageData::Id, stageData->StageId());
        musicInformation->Setup(stageData->BattleResult()->BattleResource()->battle_music_id, battleMusicNumber);
        if (stage)
            stageNumberText->Set(stage->Number);
        challengeButtonText->Format(ToHtmlStringRGB(validChallengeCountTextColor), bossChallengeCount);
    }
    InitializeFSM(false);
}

void TutorialProduceLayer::SetStart(const std::vector<int>& useCharacterIds)
{
    TutorialBattleLayerBase::SetStart(useCharacterIds);
    avatarThumbnailAnimation->In(true);
    coolTime->Hide(true);
}

namespace {

/// Her one live so far: all of it won or lost.
int WinRate(const IBattleResult& result)
{
    return result.RealtimeBattleResult()->IsWin() ? 100 : 0;
}

/// A live as the schedule counts it, from one start to the next: its opening, its fight, its ending and the cooldown,
/// never shorter than the stage's target time, as the server counts the lives that follow.
int LiveSpanSeconds(const IBattleResult& result, const ProduceStageData* stage)
{
    using enum CommonSettingType;
    // Whole seconds plus one: 83,400 ms and 83,000 ms both give 84. With an ending of 5 and a
    // cooldown of 10 the span would be 99, and a target time of 120 would raise it to 120.
    const int fight = static_cast<int>(result.BattleEndMilliseconds() / 1000) + 1;
    const int span = fight + ToValue(stage_ending_seconds) + ToValue(stage_cooldown_seconds);
    return std::max(span, stage ? stage->TargetBattleSeconds() : 1);
}

/// The schedule's figures for an hour of such lives as hers.
Statistics LivesLikeHers(const IBattleResult& result, const ProduceReward& reward, const ProduceStageData* stage)
{
    Statistics lives(WinRate(result));
    // At least 1, since the next line divides by it.
    lives.BattleSeconds = std::max(LiveSpanSeconds(result, stage), 1);
    // Only whole lives count: a span of 100 gives 36 lives, so 50 experience a live makes 1,800. A
    // span over 3,600 gives 0 lives and no gains.
    lives.BattleCount = 3600 / lives.BattleSeconds;
    lives.Exp = reward.GainedExp() * lives.BattleCount;
    lives.Money = reward.GainedMoney() * lives.BattleCount;
    return lives;
}

} // namespace

// Null when there is no stage data or the table has no such id; LiveSpanSeconds then uses 1 second
// as the shortest span.
Row<ProduceStageData> TutorialProduceLayer::Stage() const
{
    const Ref<Produce::PlaybackStageBattleData> stageData = stageBattleData;
    return stageData ? Table<ProduceStageData>().FirstWhere(&ProduceStageData::Id, stageData->StageId()) : nullptr;
}

void TutorialProduceLayer::SetResult(const std::vector<int>& useCharacterIds)
{
    const Ref<IBattleResult> result = battleData->BattleResult();
    // Win rate and span come from the same helpers as in LivesLikeHers, so the result and the
    // schedule show matching figures.
    resultEffect->Play(result->RealtimeBattleResult()->IsWin(), result->GameMode(),
                       ResultVoiceCharacter(useCharacterIds), result->BattleResource()->deck_name, mainUnitAvatar->Id,
                       Battle::BattleUtility::GetResultRewardParameters(*battleData->Reward()), WinRate(*result),
                       LiveSpanSeconds(*result, Stage().Get()), "");
    avatarThumbnailAnimation->Out(false);
}

void TutorialProduceLayer::OnTapGuide(const std::string& tapId)
{
    // TutorialEventSequence listens to the same taps, so one tap can act here and also let the
    // script go on. Other ids do nothing here.
    if (tapId == scheduleGuideId)
        schedule->Open(LivesLikeHers(*battleData->BattleResult(), *battleData->Reward(), Stage().Get()),
                       bossChallengeCount);
    else if (tapId == challengeGuideId)
        Director().Replace(ViewNames::TutorialBattle);
}

} // namespace Orvel::TutorialBattles
