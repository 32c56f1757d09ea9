/*
 * Registers the requests for the charge bonuses, charge rewards and direct charge missions, and
 * applies what the receive calls bring back. Each receive response passes on its updated items;
 * those of the charge rewards and direct charge missions also queue completed missions, which the
 * two daily bonuses do not carry. The info and top responses need no such step.
 */
#include "network/apis/rewards/charge.h"

#include "network/endpoint.h"

namespace Orvel {

REGISTER_ENDPOINT(DailyChargeBonusTopRequest);
REGISTER_ENDPOINT(DailyChargeBonusReceiveRequest);
REGISTER_ENDPOINT(DailyChargeBonusExTopRequest);
REGISTER_ENDPOINT(DailyChargeBonusExReceiveRequest);
REGISTER_ENDPOINT(ChargeChargeRewardInfoRequest);
REGISTER_ENDPOINT(ChargeChargeRewardReceiveRequest);
REGISTER_ENDPOINT(ChargeDirectChargeMissionInfoRequest);
REGISTER_ENDPOINT(ChargeDirectChargeMissionReceiveRequest);

void DailyChargeBonusReceiveResponse::OnAfterDeserialize()
{
    ToItemsUpdateEntity(updated_items);
}

void DailyChargeBonusExReceiveResponse::OnAfterDeserialize()
{
    ToItemsUpdateEntity(updated_items);
}

void ChargeChargeRewardReceiveResponse::OnAfterDeserialize()
{
    ToItemsUpdateEntity(updated_items);
    ToInstantMissionEntity(achieved_missions);
}

void ChargeDirectChargeMissionReceiveResponse::OnAfterDeserialize()
{
    ToItemsUpdateEntity(updated_items);
    ToInstantMissionEntity(achieved_missions);
}

} // namespace Orvel
