/*
 * Registers the medal, shop and link campaign tables, checks periods against the server's time and
 * sorts menu types into exchanges and others.
 */
#include "masterdata/tables/shop/shop.h"

#include "core/system/server_date_time.h"
#include "masterdata/localization_text.h"
#include "masterdata/table_registry.h"

namespace Orvel {

MASTER_TABLE(Medal);
MASTER_TABLE(ShopEquipmentFragmentExchangeRate);
MASTER_TABLE(ShopVipArticle);
MASTER_TABLE(UrlSchemeCampaign, "UrlScheme");
MASTER_TABLE(UrlSchemeCampaignReward, "UrlScheme");

bool MedalData::IsWithinPeriod() const
{
    return ServerDateTime::IsValidWith(StartAt, EndAt);
}

bool UrlSchemeCampaignData::IsValidWith() const
{
    return ServerDateTime::IsValidWith(StartAt, EndAt);
}

bool IsExchange(ShopMenuType type)
{
    return type == ShopMenuType::exchange || type == ShopMenuType::exchange_prof_card;
}

std::string ToCategoryName(MedalCategoryType type)
{
    // This takes two steps: the formatted result is itself a text key, which `Get` then turns into
    // the name.
    return LocalizationText::Get(LocalizationText::Format("MedalCategoryTypeFormat", type));
}

} // namespace Orvel
