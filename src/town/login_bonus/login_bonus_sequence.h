#pragma once

#include "masterdata/units/voice_extensions.h"
#include "network/entities/rewards/login_bonus_entity.h"

namespace Orvel::LoginBonus {

/// Which top of the sequence shows the current item.
NAMED_ENUM(ShowLoginBonusType, None, OneDayCampaign, MultiDayCampaign, Still, Monthly, Vip, Lottely);

struct Constants {
    static constexpr std::string_view ReceiveMessageLocalization = "LoginBonusReceived-Toast";
    static constexpr std::string_view CountBonusReceiveMessageLocalization = "LoginBonusCountBonusReceived-Toast";
};

/// The campaign top for a bonus: still, one-day or multi-day.
ShowLoginBonusType CampaignTopOf(const ICampaignLoginBonus& bonus);

/// The walk through what the server granted at this sign-in, one item at a time, kind by kind. The step is the
/// entity's; the lists of each kind are taken when the walk begins.
class LoginBonusSequence {
public:
    explicit LoginBonusSequence(const Ref<LoginBonusEntity>& entity);

    /// For a step of a list: its item at the current index. Empty otherwise.
    Ref<ICampaignLoginBonusModel> CurrentCampaignLoginBonus() const;
    ShowLoginBonusType CurrentShowLoginBonusType() const;
    /// The top shown offers a next button rather than a close one.
    bool HasNextLoginBonus() const;
    /// Moves on to the next item. False when the walk is over and the sequence closes.
    bool Next();

private:
    const std::vector<Ref<ICampaignLoginBonusModel>>& ListOf(LoginBonusStep step) const;
    bool HasAfter(LoginBonusStep step) const;
    bool HasReceivedMonthlyLoginBonus() const;

    Ref<LoginBonusEntity> entity;
    std::vector<Ref<ICampaignLoginBonusModel>> lotteryLoginBonusList, beginnerLoginBonusList,
        oneDayCampaignLoginBonusList, multiDayCampaignLoginBonusList, comebackLoginBonusList;
    int campaignIndex = 0;
};

/// The line that the current item of the walk has spoken, if any: not for a beginner's bonus, nor the monthly or the
/// VIP one.
std::optional<VoiceCue> ChooseLoginVoice(LoginBonusStep step, const Ref<ICampaignLoginBonusModel>& item);

} // namespace Orvel::LoginBonus
