/*
 * Puts the answers to sign-up and sign-in into the entity repository once they are parsed. Both
 * build the player from the whole response and then hand over the achieved missions; sign-in also
 * stores the login bonuses.
 */
#include "network/apis/player/sign_in.h"

#include "core/objects/component_locator.h"
#include "core/reports/crash_report_handler.h"
#include "network/apis/rewards/achieved_mission.h"
#include "network/apis/rewards/login_bonus_records.h"
#include "network/endpoint.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/rewards/login_bonus_entity.h"

namespace Orvel {

REGISTER_ENDPOINT(PlayerSignupRequest);
REGISTER_ENDPOINT(PlayerSigninRequest);

void PlayerSignupResponse::OnAfterDeserialize()
{
    EntityRepository::Set(New<PlayerEntity>(*this));
    ToInstantMissionEntity(achieved_missions);
}

void PlayerSigninResponse::OnAfterDeserialize()
{
    EntityRepository::Set(New<PlayerEntity>(*this));
    EntityRepository::Set(New<LoginBonusEntity>(*this));
    ToInstantMissionEntity(achieved_missions);
    // The handler is optional. When there is one, the answer must carry the player record, as it
    // is read without a test.
    if (const auto crashReports = ComponentLocator::GetOrNull<CrashReportHandler>())
        crashReports->UpdatePlayerAttribute(player->player_id, player->name);
}

} // namespace Orvel
