/*
 * Spreads the answer of the event index over the client's state: the badges are refreshed, the
 * raids are initialised with the shared prohibited period, and then the game event and limited
 * gacha entities take over the results.
 */
#include "network/apis/events/event_index.h"

#include "core/objects/component_locator.h"
#include "network/endpoint.h"
#include "network/entities/events/game_event_entity.h"
#include "network/entities/lottery/limited_gacha_entity.h"
#include "town/event/game_event_badge_manager.h"

namespace Orvel {

REGISTER_ENDPOINT(GameEventIndexRequest);

void GameEventIndexResponse::OnAfterDeserialize()
{
    // First, since each event looks its badge up as it is initialised.
    if (const auto badges = ComponentLocator::GetOrNull<GameEventBadgeManager>())
        badges->Refresh(*this);
    for (const Ref<GameEventRaidInfo>& raid : raid_info_list)
        raid->Initialize(prohibited_period);

    // Created for the first answer only; later ones update the same entity.
    if (!EntityRepository::GetOrNull<GameEventEntity>())
        EntityRepository::Set(New<GameEventEntity>(false));
    EntityRepository::Get<GameEventEntity>()->Update(*this);
    EntityRepository::Get<LimitedGachaEntity>()->UpdateDisableLimitedGachaIds(maintenance_limited_gacha_ids);
}

} // namespace Orvel
