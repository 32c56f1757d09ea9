#pragma once

#include "engine/scene/component.h"

namespace Orvel {

class CommonLock;
class TweenAnimation;
class UILocalizationText;

namespace Produce {
class StageList;
class Statistics;
} // namespace Produce
class Statistics;

namespace TutorialBattles {

/// The produce schedule as a new player first sees it: the first stage, no statistics yet, and what opens later.
class TutorialSchedule final : public Component {
public:
    /// With how her lives have gone so far.
    /// `bossChallenges` is what the challenge button offers, which the count of rival lives left says as well.
    void Open(const Orvel::Statistics& lives, int bossChallenges);
    void OnOpened();

    void OnWake() override;

private:
    Handle<TweenAnimation> tweenAnimation;
    Handle<UILocalizationText> stageNumberText;
    Handle<Produce::Statistics> statistics;
    Handle<UILocalizationText> averageExpText, averageMoneyText, targetTimeText;
    Handle<CommonLock> lessonStageLock, produceSkipLock;
    Handle<UILocalizationText> expBonusText, moneyBonusText, remainingChallengeCountText;
    Handle<Produce::StageList> stageList;
    FIELDS(tweenAnimation, stageNumberText, statistics, averageExpText, averageMoneyText, targetTimeText,
           lessonStageLock, produceSkipLock, expBonusText, moneyBonusText, remainingChallengeCountText, stageList)
};

} // namespace TutorialBattles
} // namespace Orvel
