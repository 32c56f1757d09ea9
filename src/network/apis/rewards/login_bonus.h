/*
 * Describes two calls: one fetches campaign and lottery bonuses, the other makes up a day of the
 * monthly bonus. Both responses update the shared login bonus state once parsed, so a caller need
 * not copy the result there.
 */
#pragma once

#include "network/api.h"
#include "network/apis/rewards/login_bonus_records.h"

namespace Orvel {

struct LoginBonusCampaignRewardResponse : ApiResponse {
    std::vector<Ref<LoginBonusCampaignLoginBonus>> campaign_login_bonus;
    std::vector<Ref<LoginBonusLotteryLoginBonus>> lottery_login_bonus;
    FIELDS(campaign_login_bonus, lottery_login_bonus)

    void OnAfterDeserialize() override;
};

/// Asks for the bonuses of campaigns that began after the sign-in.
struct LoginBonusCampaignRewardRequest : ApiRequest<LoginBonusCampaignRewardResponse> {
    static constexpr std::string_view Path = "/api/login_bonus/campaign/reward";
};

struct LoginBonusCompensateResponse : ApiResponse {
    int compensated_count = 0;
    int monthly_login_bonus_type = 0;
    // The length of this list, not compensated_count, decides which count rewards the toast shows.
    std::vector<int> received_days;
    int target_day = 0;
    FIELDS(compensated_count, monthly_login_bonus_type, received_days, target_day)

    Orvel::MonthlyLoginBonusType MonthlyLoginBonusType() const
    {
        // The type needs its namespace because, inside this struct, the plain name means the
        // member function. The cast does not check that the number is a listed value.
        return static_cast<Orvel::MonthlyLoginBonusType>(monthly_login_bonus_type);
    }
    void OnAfterDeserialize() override;

private:
    // Relies on target_day and received_days being filled, and so is called from
    // OnAfterDeserialize().
    void ShowMonthlyLoginBonusRewardToast() const;
};

/// Makes up a missed day of the monthly bonus.
struct LoginBonusCompensateRequest : ApiRequest<LoginBonusCompensateResponse> {
    static constexpr std::string_view Path = "/api/login_bonus/compensate";
    int monthly_login_bonus_type = 0;
    int target_day = 0;
    FIELDS(monthly_login_bonus_type, target_day)
};

} // namespace Orvel
