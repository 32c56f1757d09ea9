#pragma once

#include "network/apis/rewards/login_bonus_records.h"
#include "view/properties.h"

namespace Orvel::LoginBonus {

/// For "TownLoginBonus": shows one campaign again, from the list of campaigns, instead of the day's grants.
class RedisplayCampaignLoginBonusProperties final : public Properties {
public:
    Ref<ICampaignLoginBonusModel> Model;
};

/// For "TownLoginBonusCompensateConfirmDialog".
class LoginBonusCompensateConfirmProperties final : public Properties {
public:
    /// The daily reward of the missed day.
    BAG_ENTRY(int, RewardId, "RewardIdKey")
    BAG_ENTRY(MonthlyLoginBonusType, LoginBonusType, "LoginBonusTypeKey")
};

/// What "TownLoginBonusCompensateConfirmDialog" answers.
class PopLoginBonusCompensateConfirmProperties final : public Properties {
public:
    /// 0 when the day's reward is unknown.
    BAG_ENTRY(int, TargetDay, "TargetDayKey")
    BAG_ENTRY(bool, IsSelectCompensate, "IsSelectCompensateKey")
    BAG_ENTRY(MonthlyLoginBonusType, LoginBonusType, "LoginBonusTypeKey")
};

/// For "TownLoginBonusRewardConfirmDialog": the rewards of one count of received days.
class LoginBonusRewardConfirmProperties final : public Properties {
public:
    BAG_ENTRY(int, ReceivedCount, "ReceivedCountKey")
};

/// For "TownLotteryLoginBonusListDialog".
class TownLotteryLoginBonusListDialogProperties final : public Properties {
public:
    BAG_ENTRY(int, LotteryLoginBonusId, "KeyLotteryLoginBonusId")
    /// Adds the player's draws, on a tab of their own, and starts there.
    BAG_ENTRY(bool, IsHistory, "KeyIsHistory")
};

} // namespace Orvel::LoginBonus
