#pragma once

#include "masterdata/produce/produce_stage.h"
#include "town/battle/battle_layer_base.h"
#include "town/battle/playback/state_context.h"
#include "town/battle/result/result_reward.h"
#include "town/produce/produce_screen_messages.h"
#include "town/produce/screen/announcements.h"

namespace Orvel {

class BattleChallengeCounter;
class CommonProduceExpCampaignTag;
class DailyChallenges;
class ProduceDirector;
struct ProduceSingleBattleResponse;

namespace Produce {
class AvatarThumbnailAnimation;
class ChallengeButton;
class ResultScreen;
class Schedule;
class SkipResult;
class StageEvaluation;
struct StageChoice;
} // namespace Produce

/// The produce screen. The town loads it once, and that starts the `ProduceDirector`, whose states draw on it while it
/// is on show. What the player can choose on it is in `selection_flow.cpp`.
class TownResidentProduceLayer final : public Battle::BattleLayerBase {
public:
    using RewardRows = std::vector<Battle::ResultReward::Parameter>;

    void SetStageInformation(const ProduceStageData& stage, int battleMusicId, int battleMusicNumber);
    void SetStart(const std::vector<int>& useCharacterIds);
    void SetResult(bool isWin, GameMode gameMode, const Battle::VoiceCharacter& voiceCharacter,
                   const std::string& deckName, const std::optional<RewardRows>& rewards);
    /// Of a fight that ended while nobody was watching.
    void ShowFinishedResult(bool isWin, const std::optional<RewardRows>& rewards);
    void ShowAvatarThumbnail(bool isShow);
    void ShowCoolTime(bool isShow, bool isAnimation);

private:
    void InitializeOnce() override;
    void OnLayerEnter() override { OnHide(); }
    void OnLayerTransitionEnterName(const std::string& viewName) override;

    template <class Message>
    Stream<Message> WhileShown();
    void OnShow(bool isOpenLesson);
    void OnHide();
    void OnStartProduce(int stageId);
    void OnClickMusicTitle();
    void SetBossCount();
    void SetBulkUI();
    void SetStageEvaluation();
    void OpenSchedule(bool isOpenLesson);
    void ClearStageChange();
    Routine RunStageChange(Produce::StageChangeToastModel model);

    // Each choice is a routine that asks, in turn, the questions that it raises, and goes on to its action once each
    // has been answered so.
    void OnStageChosen(const Produce::StageChoice& choice);
    void OnClickChallenge();
    void OnClickSkip();
    void OnSelectAddChallenge(ProduceType type);
    void Choose(Routine steps);
    Routine RunStageChoice(Produce::StageChoice choice);
    Routine RunChallenge();
    Routine RunBulkProduce();
    /// With challenges left, or bought on the way to a skip, and room for the equipment that they bring in.
    RoutineOf<bool> AreChallengesReady(ProduceType type, bool isSkip);
    RoutineOf<bool> IsInventoryReady();
    /// The stage of the choice is the one being fought, or the player agrees to leave that one.
    RoutineOf<bool> IsStageChangeAgreed(std::string_view dialogName);
    /// After the view that covered this one has gone.
    void OnUncovered(const std::string& viewName);

    void ReserveProduceStage();
    Routine BossChallenge();
    void ReserveStageAfterBoss();
    Routine LessonStageChallenge();
    Routine BossSkip(int stageId, int count);
    Routine LessonStageSkip(int stageId, int count);

    Handle<Produce::NextChallenge> nextChallenge;
    Handle<Produce::MusicInformation> musicInformation;
    Handle<UILocalizationText> stageNumberText;
    Handle<CommonPushButton> scheduleButton;
    Handle<Produce::StageEvaluation> stageEvaluation;
    Handle<Produce::ChallengeButton> challengeButton;
    /// Opens the bulk produce dialog.
    Handle<CommonPushButton> skipButton;
    Handle<Produce::ResultScreen> resultScreen;
    Handle<Produce::Schedule> schedule;
    Handle<Produce::SkipResult> skipResult;
    Handle<Produce::AvatarThumbnailAnimation> avatarThumbnailAnimation;
    Handle<EngineObject> bulkBattleBadge;
    Handle<Produce::CoolTime> coolTime;
    Handle<CommonPushButton> musicTitleButton;
    Handle<CommonProduceExpCampaignTag> expCampaignTag;
    Handle<EngineObject> stageChangeToastRoot;
    Handle<Produce::StageChangeToast> stageChangeToast;
    OptionalHandle<BattleChallengeCounter> challengeCounter;
    FIELDS_WITH_BASE(Battle::BattleLayerBase, nextChallenge, musicInformation, stageNumberText, scheduleButton,
                     stageEvaluation, challengeButton, skipButton, resultScreen, schedule, skipResult,
                     avatarThumbnailAnimation, bulkBattleBadge, coolTime, musicTitleButton, expCampaignTag,
                     stageChangeToastRoot, stageChangeToast, challengeCounter)

    Handle<ProduceDirector> director;
    /// The stage being fought, the one reserved to follow it, and the one that the present choice is about.
    int currentStageId = ProduceStageBase::EmptyStageId;
    int nextStageId = ProduceStageBase::EmptyStageId;
    int selectStageId = ProduceStageBase::EmptyStageId;
    ProduceType selectProduceType = ProduceType::None;
    RoutineHandle choosing;
    /// More challenges are being bought on the way to a skip.
    bool isNextSkipDialogFromAddChallenge = false;
    /// These two wait for the screen to be shown again.
    bool isStageListTop = false;
    std::optional<Produce::StageChangeToastModel> reservedStageChangeToastModel;
};

} // namespace Orvel
