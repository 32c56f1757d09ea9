/*
 * Works out anew whether a bulk battle is free when the bulk battle status or the passport
 * changes, and publishes the answer for the badge.
 */
#include "town/produce/produce_badge_manager.h"

#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "messages/badge_messages.h"
#include "messages/player_messages.h"
#include "messages/produce_messages.h"
#include "network/entities/player/produce_entity.h"

namespace Orvel {

void ProduceBadgeManager::OnWake()
{
    // Serves both messages and ignores their contents, as the answer is read from the entity each
    // time.
    const auto update = [this] { UpdateGlobalMenuBadge(); };
    Broker::Receive<UpdateProduceBulkBattlePlayerStatusMessage>().Subscribe(this, update);
    Broker::Receive<UpdatePlayerPassportEntityMessage>().Subscribe(this, update);
}

void ProduceBadgeManager::UpdateGlobalMenuBadge()
{
    Broker::Publish(ShowBadgeForProduce{{.IsEnabled = EntityRepository::Get<ProduceEntity>()->IsFreeBulkBattle()}});
}

REGISTER_COMPONENT(ProduceBadgeManager);

} // namespace Orvel
