/*
 * Joins four sources into one on/off badge: the guild, the backstage, the flower stand and the
 * group links. On waking, one handler is subscribed to an update message of each source. The
 * handler ignores what the message carries, asks the four entities again and publishes the
 * combined answer, so no state is kept between updates.
 */
#include "town/guild/guild_badge_manager.h"

#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "messages/archive_messages.h"
#include "messages/badge_messages.h"
#include "messages/guild_messages.h"
#include "network/entities/guild/group_links_entity.h"
#include "network/entities/guild/guild_entity.h"
#include "network/entities/guild/guild_flower_stand_entity.h"
#include "network/entities/units/backstage_entity.h"

namespace Orvel::Guild {

void GuildBadgeManager::OnWake()
{
    const auto update = [this] { UpdateGlobalMenuBadge(); };
    Broker::Receive<UpdateGuildEntityMessage>().Subscribe(this, update);
    Broker::Receive<UpdateBackstageEntityMessage>().Subscribe(this, update);
    Broker::Receive<UpdateFlowerStandEntityMessage>().Subscribe(this, update);
    Broker::Receive<UpdateGroupLinksRequestReceiveMessage>().Subscribe(this, update);
}

bool GuildBadgeManager::IsBadgeOn()
{
    // One source that is on is enough, and the evaluation stops there.
    return EntityRepository::Get<GuildEntity>()->IsGlobalBadge() ||
           EntityRepository::Get<BackstageEntity>()->IsBadge() ||
           EntityRepository::Get<GuildFlowerStandEntity>()->IsBadge() ||
           EntityRepository::Get<GroupLinksEntity>()->BadgeInfo.RequestReceiveBadge.IsOn();
}

void GuildBadgeManager::UpdateGlobalMenuBadge()
{
    // Published for off as well as on, so that a receiver can also clear the badge.
    Broker::Publish(ShowBadgeForGuild{{.IsEnabled = IsBadgeOn()}});
}

REGISTER_COMPONENT(GuildBadgeManager);

} // namespace Orvel::Guild
