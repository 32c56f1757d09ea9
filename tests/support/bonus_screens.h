#pragma once

#include "network/api_request_task.h"
#include "network/apis/player/home.h"
#include "network/apis/rewards/charge.h"
#include "network/apis/shop/limited_shop.h"
#include "tests/driver/game_driver.h"
#include "town/bonus_shop/bonus_shop_properties.h"
#include "town/daily_charge_bonus/daily_charge_bonus_properties.h"

namespace Orvel {

/// Starts in the town with the home's answer in, and asks the stand-in as the menu's side buttons do.
template <class Request>
auto AskInTown(GameDriver& game, Request request = {})
{
    game.StartInTown();
    QueueRequest(HomeRequest());
    const auto task = QueueRequest(std::move(request));
    game.Settle();
    return task->Response();
}

inline Ref<BonusShopProperties> SampleBonusShop(GameDriver& game)
{
    const auto detail = AskInTown<BonusShopDetailRequest>(game);
    const auto shop = New<BonusShopProperties>();
    shop->ShopId = 1;
    shop->BonusList = detail->count_reward_list;
    shop->ShopArticleList = detail->shop_article_list;
    shop->ShopInfo = detail->shop_info;
    shop->EndAt = detail->shop_info->EndAt;
    return shop;
}

/// The top of the daily charge bonuses' campaign of the sample's home, as its side button asks for it.
template <class Request>
Request SampleCampaignTop()
{
    Request request;
    request.campaign_id = 1;
    return request;
}

inline Ref<TownDailyChargeBonusProperties> SampleDailyBonus(GameDriver& game)
{
    const auto arguments = New<TownDailyChargeBonusProperties>();
    arguments->SetDailyChargeBonusCampaign(AskInTown(game, SampleCampaignTop<DailyChargeBonusTopRequest>())->campaign);
    return arguments;
}

inline Ref<TownDailyChargeBonusExProperties> SampleDailyBonusEx(GameDriver& game)
{
    const auto arguments = New<TownDailyChargeBonusExProperties>();
    arguments->SetDailyChargeBonusExCampaign(
        AskInTown(game, SampleCampaignTop<DailyChargeBonusExTopRequest>())->campaign);
    return arguments;
}

} // namespace Orvel
