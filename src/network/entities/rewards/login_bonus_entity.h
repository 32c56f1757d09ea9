#pragma once

#include "network/apis/rewards/login_bonus_records.h"
#include "network/entity_repository.h"

namespace Orvel {

struct LoginBonusCampaignRewardResponse;
struct LoginBonusCompensateResponse;
struct PlayerSigninResponse;

NAMED_ENUM(LoginBonusStep, None, Lottely, Beginner, OneDayCampaign, MultiDayCampaign, Comeback, Monthly, Vip);

/// The day's login bonuses. The server has granted them already; the player is then walked through them, kind by kind.
class LoginBonusEntity : public Entity<LoginBonusEntity> {
public:
    explicit LoginBonusEntity(const PlayerSigninResponse& response);

    void Update(const LoginBonusCompensateResponse& response);
    void Update(const LoginBonusCampaignRewardResponse& response);

    /// Starts the walk at the first kind that has something to show.
    void InitializeStep();
    /// Ends the walk, and forgets what there was to show.
    void FinishStep();

    /// Empty when there is none of that type.
    Ref<LoginBonusMonthlyLoginBonus> GetMonthlyLoginBonus(MonthlyLoginBonusType type) const;
    /// A day was missed, and the player may still make one up.
    bool IsBadgeOn(MonthlyLoginBonusType type) const;
    /// Likewise, unless the player has seen the list since the limit last changed.
    bool IsGlobalMenuBadgeOn() const;
    /// Records that the player has seen the list.
    void UpdateMonthlyLoginBonusListBadgeInfo();

    std::vector<int> GetCampaignResourceIds() const;
    /// A campaign or a lottery is running of which the server has said nothing yet.
    bool HasNotReceivedCampaignLoginBonus() const;

    // Each by the priority of its row, highest first.
    std::vector<Ref<LoginBonusLotteryLoginBonus>> LotteryBonus;
    std::vector<Ref<LoginBonusBeginnerLoginBonus>> BeginnerLoginBonus;
    std::vector<Ref<LoginBonusCampaignLoginBonus>> OneDayCampaignLoginBonus;
    std::vector<Ref<LoginBonusCampaignLoginBonus>> MultiDayCampaignLoginBonus;
    std::vector<Ref<LoginBonusComebackLoginBonus>> ComebackLoginBonus;

    std::vector<Ref<LoginBonusMonthlyLoginBonus>> MonthlyLoginBonuses;
    Ref<LoginBonusVIPLoginBonus> VipLoginBonus;
    LoginBonusStep CurrentStep = LoginBonusStep::None;

private:
    void AddCampaignBonuses(const std::vector<Ref<LoginBonusCampaignLoginBonus>>& bonuses);
    LoginBonusStep FirstStep() const;
    std::vector<Ref<LoginBonusCampaignLoginBonus>> CampaignBonuses() const;

    std::vector<int> allReceivedCampaignLoginBonusIds;
};

} // namespace Orvel
