/*
 * Passes what the home, global menu and VIP reward responses bring on to the shared entities, and
 * registers the four requests. Each handler works on entities in EntityRepository, so a screen
 * reads the new state there. PlayerInitializeResponse builds the guild, group links, limited
 * gacha, PvP EX and bonus shop entities that the home handler fetches, so it has to be handled
 * before a home response.
 */
#include "network/apis/player/home.h"

#include "network/apis/guild/friend_records.h"
#include "network/apis/guild/group_links_records.h"
#include "network/apis/lottery/lottery_campaign_records.h"
#include "network/apis/pvp/pvp_ex_records.h"
#include "network/apis/rankings/stage_awards_records.h"
#include "network/apis/rewards/achieved_mission.h"
#include "network/apis/rewards/charge_records.h"
#include "network/apis/rewards/mission_records.h"
#include "network/apis/shop/limited_shop_records.h"
#include "network/endpoint.h"
#include "network/entities/events/pvp_ex_entity.h"
#include "network/entities/guild/group_links_entity.h"
#include "network/entities/guild/guild_entity.h"
#include "network/entities/lottery/limited_gacha_entity.h"
#include "network/entities/player/event_news_entity.h"
#include "network/entities/player/home_entity.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/player/produce_entity.h"
#include "network/entities/shop/limited_shop_entities.h"

namespace Orvel {

REGISTER_ENDPOINT(HomeRequest);
REGISTER_ENDPOINT(GlobalMenuListRequest);
REGISTER_ENDPOINT(PushNotificationSettingEditRequest);
REGISTER_ENDPOINT(VipLevelRewardRequest);

void HomeResponse::OnAfterDeserialize()
{
    EntityRepository::Get<GuildEntity>()->Update(*this);
    // An existing entity is updated in place, so a reference to it that is held elsewhere sees the
    // new state.
    if (const auto home = EntityRepository::GetOrNull<HomeEntity>())
        home->Update(*this);
    else
        EntityRepository::Set(New<HomeEntity>(*this));
    ToInstantMissionEntity(achieved_missions);
    // The response must carry request_info, because it is dereferenced here.
    EntityRepository::Get<GroupLinksEntity>()->UpdateRequestFragment(*request_info);
    EntityRepository::Get<LimitedGachaEntity>()->UpdateDisableLimitedGachaIds(maintenance_limited_gacha_ids);
    EntityRepository::Get<PvpExEntity>()->UpdateChallenge(pvp_ex_challenge);
    EntityRepository::Get<BonusShopEntity>()->UpdateBonusShop(bonus_shop_list);
}

void GlobalMenuListResponse::OnAfterDeserialize()
{
    if (const auto news = EntityRepository::GetOrNull<EventNewsEntity>())
        news->Update(event_news);
    else
        EntityRepository::Set(New<EventNewsEntity>(event_news));

    // Friends are handed over only when the produce entity exists; this handler does not create
    // one for them.
    if (const auto produce = EntityRepository::GetOrNull<ProduceEntity>())
        produce->SetFriend(friend_list);
}

void VipLevelRewardResponse::OnAfterDeserialize()
{
    // After a claim from level 3 to level 5, 5 is stored as the last level rewarded.
    EntityRepository::Get<PlayerEntity>()->Player->UpdateLastRewardReceivedVipLevel(to_level);
}

} // namespace Orvel
