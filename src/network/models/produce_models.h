#pragma once

#include "base/ref.h"

namespace Orvel {

struct ProduceBossPlayerStatus;
struct ProduceLessonStagePlayerStatus;
struct ProduceStageStatistics;

/// Today's challenges of a kind of stage that is fought singly.
class DailyChallenges : public Shared {
public:
    int RemainingChallengeCount() const
    {
        return FreeChallengeCount + PurchasedChallengeCount + UsedChallengeTicketCount - ClearCount;
    }

    int ClearCount = 0;
    int FreeChallengeCount = 0;
    int PurchasedChallengeCount = 0;
    int UsedChallengeTicketCount = 0;
};

/// The boss stage's challenges. Each setter publishes `UpdateProduceBossMessage`.
class Boss : public DailyChallenges {
public:
    /// Publishes the new model, which a constructor could not.
    static Ref<Boss> Create(const ProduceBossPlayerStatus& bossStatus);

    void SetBoss(const ProduceBossPlayerStatus& bossStatus);
    void SetClearCount(int clearCount);
};

/// The lesson stages' challenges and progress. Each setter publishes `UpdateProduceLessonStageMessage`.
class LessonStage : public DailyChallenges {
public:
    void Setup(const ProduceLessonStagePlayerStatus& status);
    void SetClearedMaxLessonStageId(int clearedMaxLessonStageId);
    void SetClearCount(int clearCount);

    /// 0 before the first is cleared.
    int ClearedMaxLessonStageNumber() const;

    int ClearedMaxLessonStageId = 0;
};

/// What the current stage yields in an hour, with every bonus.
class Statistics {
public:
    explicit Statistics(int winRate) : WinRate(winRate) {}

    /// The bonuses are in percent.
    void Setup(const ProduceStageStatistics& produceStageStatistics, float expBonus, float expCampaignBonus,
               float moneyBonus, float moneyCampaignBonus);

    /// In percent.
    int WinRate = 0;
    int64_t Exp = 0;
    int BattleCount = 0;
    int64_t Money = 0;
    /// Of an average battle.
    int BattleSeconds = 0;
    bool IsExpCampaignBonus = false;
    bool IsMoneyCampaignBonus = false;
};

} // namespace Orvel
