/*
 * Turns the server's raw fields for bonus shops and special member shops into the dates and limits
 * that the rest of the program reads. The work sits in the OnAfterDeserialize hooks, so the
 * derived members hold their defaults until a hook has run.
 */
#include "network/apis/shop/limited_shop_records.h"

#include "network/apis/shop/optional_date.h"
#include "network/entities/shop/limited_shop_entities.h"

namespace Orvel {

void BonusShopShop::OnAfterDeserialize()
{
    EndAt = ServerDateOrDefault(end_at);
}

void BonusShopShopArticle::OnAfterDeserialize()
{
    // Sets the three members together, so that number, kind and text describe the same limit.
    const auto show = [this](int limit, MaxQuantity kind, std::optional<std::string> key) {
        TotalMaxQuantity = limit;
        KindMaxQuantity = kind;
        LocalizationKey = std::move(key);
    };
    // The order of the tests puts the shortest period first: weekly 5 with monthly 10 and no daily
    // limit shows 5 and Weekly. A negative total becomes 0.
    if (daily_max_quantity > 0)
        show(daily_max_quantity, MaxQuantity::Daily, "BonusShopArticleLimitText-Daily");
    else if (weekly_max_quantity > 0)
        show(weekly_max_quantity, MaxQuantity::Weekly, "BonusShopArticleLimitText-Weekly");
    else if (monthly_max_quantity > 0)
        show(monthly_max_quantity, MaxQuantity::Monthly, "BonusShopArticleLimitText-Monthly");
    else
        show(std::max(total_max_quantity, 0), MaxQuantity::Total, std::nullopt);
}

void BonusShopOpenedShop::OnAfterDeserialize()
{
    EndAt = ServerDateOrDefault(end_at);
}

void SpecialMemberShopSpecialMemberShopArticle::OnAfterDeserialize()
{
    // StartAt keeps its default when the text is not a date, so check HasStartAt before using it.
    HasStartAt = TryParseServerDate(start_at, StartAt);
}

void SpecialMemberShopOpenSpecialMemberShopGroup::OnAfterDeserialize()
{
    EndAt = ServerDateOrDefault(end_at);
}

void ToUpdateEntity(const std::vector<Ref<SpecialMemberShopOpenSpecialMemberShopGroup>>& groups)
{
    EntityRepository::Get<SpecialMemberShopEntity>()->Add(groups);
}

} // namespace Orvel
