/*
 * Applies login bonus answers to the shared LoginBonusEntity. Making up a missed day also
 * announces it through the broker and, for the normal monthly bonus, shows the rewards gained,
 * which are looked up in master data because the answer holds just day numbers.
 */
#include "network/apis/rewards/login_bonus.h"

#include "base/containers/collections.h"
#include "engine/reactive/broker.h"
#include "masterdata/localization_text.h"
#include "network/apis/player/received_items_message.h"
#include "network/apis/rewards/login_bonus_messages.h"
#include "network/endpoint.h"
#include "network/entities/rewards/login_bonus_entity.h"

namespace Orvel {

REGISTER_ENDPOINT(LoginBonusCampaignRewardRequest);
REGISTER_ENDPOINT(LoginBonusCompensateRequest);

void LoginBonusCampaignRewardResponse::OnAfterDeserialize()
{
    EntityRepository::Get<LoginBonusEntity>()->Update(*this);
}

void LoginBonusCompensateResponse::OnAfterDeserialize()
{
    // The entity is updated before the message goes out, so that a subscriber which reads it finds
    // the new state.
    EntityRepository::Get<LoginBonusEntity>()->Update(*this);
    Broker::Publish(CompensatedMessage{MonthlyLoginBonusType()});
    // The member function of the same name does not get in the way here: before a :: the compiler
    // looks up no functions, and so finds the enumeration.
    if (MonthlyLoginBonusType() == MonthlyLoginBonusType::normal)
        ShowMonthlyLoginBonusRewardToast();
}

void LoginBonusCompensateResponse::ShowMonthlyLoginBonusRewardToast() const
{
    using CountReward = MonthlyLoginBonusReceivedCountRewardData;

    const auto month = Table<MonthlyLoginBonusData>().FirstWhere(std::mem_fn(&MonthlyLoginBonusData::IsWithinPeriod));
    if (!month)
        return;
    // With no reward row for the day the method ends here, so the count reward toast is skipped
    // too.
    const auto dayReward = FindEquals(month->DailyRewards(), &MonthlyLoginBonusDailyRewardData::Day, target_day);
    if (!dayReward)
        return;
    Broker::Publish(
        ReceivedItemsMessage{{dayReward->ToItemListContent()}, LocalizationText::Get("LoginBonusReceived-Toast")});

    const auto countRewards = Where(month->ReceivedCountRewards(), [this](const auto& reward) {
        // Equality, not "at least", so a count reward shows on the day that reaches it: with 10
        // days received, the reward for 10 matches and the one for 5 does not.
        return reward->ReceivedCount == Count(received_days);
    });
    if (!countRewards.empty())
        Broker::Publish(ReceivedItemsMessage{Select(countRewards, &CountReward::ToItemListContent),
                                             LocalizationText::Get("LoginBonusCountBonusReceived-Toast")});
}

} // namespace Orvel
