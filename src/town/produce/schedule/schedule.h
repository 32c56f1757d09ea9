#pragma once

#include "engine/reactive/stream.h"
#include "engine/scene/component.h"
#include "town/produce/produce_screen_messages.h"

namespace Orvel {

class CommonLock;
class CommonPushButton;
class CommonPushButtonGroup;
class CommonTouchCloseButton;
class TweenAnimation;
class UILocalizationText;

namespace Produce {

class CampaignList;
class CenterRankExp;
class ChallengeSkipButton;
class LessonStageList;
class RemainingChallenge;
class StageEvaluation;
class StageFigures;
class StageList;
class Statistics;
struct StageChoice;

/// The panel that slides in over the produce screen: how the current stage is going, and the stages and lessons to
/// choose from.
class Schedule final : public Component {
public:
    static constexpr int StageTabIndex = 0;
    static constexpr int LessonTabIndex = 1;

    void Open(bool isOpenLesson);
    /// Publishes `ClosedSchedule` once it has slid out.
    void Close();
    bool IsOpened() const { return isOpened; }
    void Refresh(bool isForceScrollTop, bool isUpdateStageList);
    void UpdateFriends();
    /// Lets the lists' rows go while the produce screen is hidden; they come again with the next `Refresh` or `Open`.
    void Release();
    /// What the player chooses from either list of stages.
    Stream<StageChoice> OnStageChosen() const;
    /// The type of which the player asks for more challenges.
    Stream<ProduceType> OnAskForMoreChallenges() const;

    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnStageProgress();
    void OnClosed();
    void ShowList(bool isForceScrollTop);
    void ShowAutoSettings();
    void TakeBackKey(bool isTaken);

    Handle<CommonTouchCloseButton> closeButton;
    Handle<TweenAnimation> tweenAnimation;
    Handle<StageFigures> stageFigures;
    Handle<StageEvaluation> stageEvaluation;
    Handle<Statistics> statistics;
    Handle<CenterRankExp> centerRankExp;
    Handle<UILocalizationText> expBonusValueText, moneyBonusValueText;
    Handle<CommonPushButton> bonusDetailButton, campaignDetailButton;
    /// The panel's own close button, beside the tabs.
    Handle<CommonPushButton> closeScheduleButton;
    Handle<RemainingChallenge> remainingChallenge;
    Handle<ChallengeSkipButton> challengeSkipButton;
    Handle<CampaignList> campaignList;
    Handle<CommonPushButtonGroup> buttonGroup;
    Handle<StageList> stageList;
    Handle<LessonStageList> lessonStageList;
    /// Over the lessons' tab until the player's rank opens them.
    Handle<CommonLock> lessonStageLock;
    Handle<EngineObject> lessonStageFilter;
    Handle<EngineObject> autoSettingsOnIcon, autoSettingsOffIcon;
    FIELDS(closeButton, tweenAnimation, stageFigures, stageEvaluation, statistics, centerRankExp, expBonusValueText,
           moneyBonusValueText, bonusDetailButton, campaignDetailButton, closeScheduleButton, remainingChallenge,
           challengeSkipButton, campaignList, buttonGroup, stageList, lessonStageList, lessonStageLock,
           lessonStageFilter, autoSettingsOnIcon, autoSettingsOffIcon)

    int tabIndex = StageTabIndex;
    bool isOpened = false;
};

} // namespace Produce
} // namespace Orvel
