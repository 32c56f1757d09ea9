/*
 * Compares the ids the player has accepted with the newest ones, and passes a new signature on to
 * the stored player.
 */
#include "network/apis/agreement.h"

#include "network/endpoint.h"
#include "network/entities/player/player_entity.h"

namespace Orvel {

REGISTER_ENDPOINT(AgreementStatusRequest);
REGISTER_ENDPOINT(AgreementSignRequest);
REGISTER_ENDPOINT(AgreementLatestRequest);

bool AgreementStatusResponse::IsNeedSignAgreement() const
{
    // One outdated id is enough: terms 3 of 3 with policy 1 of 2 gives true. Equal ids ask for
    // nothing.
    return player_agreement_id < latest_agreement_id || player_privacy_policy_id < latest_privacy_policy_id;
}

bool AgreementStatusResponse::IsFirstAgree() const
{
    // Both must be 0; a player with terms 2 and policy 0 has agreed before.
    return player_agreement_id == 0 && player_privacy_policy_id == 0;
}

void AgreementSignResponse::OnAfterDeserialize()
{
    // The player entity may not exist yet, and then nothing is stored.
    if (const auto player = EntityRepository::GetOrNull<PlayerEntity>())
        player->UpdateAgreement(*this);
}

} // namespace Orvel
