/*
 * Decides whether an article can be bought now and tells the player when it cannot.
 * `GetConfirmArticleInfo` runs the rules in a fixed order and stops at the first that refuses.
 * `CanPurchase` and `CheckBeforePurchase` both take their answer from it, so a button's state and
 * the check on its click agree. A shortage carries its price along, from which the missing amount
 * is worked out again.
 */
#include "common/dialogs/shop/confirm_utility.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/dialogs/spend/spend_properties.h"
#include "common/toast/toast.h"
#include "masterdata/item_rules.h"
#include "network/apis/player/player_records.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/player/player_entity.h"

namespace Orvel {
namespace {

using enum ConfirmArticleStatus;

// How much more the player needs to pay this price once: with a cost of 300 and 120 held it gives
// 180. Zero or less means that it can be paid.
int64_t Missing(const IPrice& price)
{
    return price.Quantity() - ToPossession(price.ItemType(), price.ItemId());
}

} // namespace

// The order sets which reason the player reads when several apply: an article that is over its
// daily limit and also too dear reports `DailyLimitOver`.
ConfirmUtility::ArticleInfo ConfirmUtility::GetConfirmArticleInfo(const IConfirmArticle& article)
{
    if (article.IsSoldOutBecauseAlreadyPossession())
        return {AlreadyPossession};
    if (article.IsTotalLimitOver())
        return {TotalLimitOver};
    if (article.IsDailyLimitOver())
        return {DailyLimitOver};
    if (article.IsWeeklyLimitOver())
        return {WeeklyLimitOver};
    if (article.IsMonthlyLimitOver())
        return {MonthlyLimitOver};

    // Needs the player entity to hold its player already, as both are dereferenced here.
    const PlayerPlayer& player = *EntityRepository::Get<PlayerEntity>()->Player;
    if (article.HasOpenPlayerRank() && player.rank < article.OpenPlayerRank())
        return {ShortagePlayerRank};
    if (article.HasOpenVipRank() && player.VipLevel() < article.OpenVipRank())
        return {ShortageVipRank};

    // Price comes last, and the first one that falls short decides alone between the coin and the
    // item status.
    if (const Ref<const IPrice> price = GetShortagePrice(article))
        return {IsCoin(price->ItemType()) ? ShortageCoin : ShortageItem, price};
    return {ConfirmArticleStatus::CanPurchase};
}

bool ConfirmUtility::CanPurchase(const IConfirmArticle& article)
{
    return GetConfirmArticleInfo(article).status == ConfirmArticleStatus::CanPurchase;
}

bool ConfirmUtility::CheckBeforePurchase(const IConfirmArticle& article, bool isExchange, Handle<Component> caller)
{
    const auto [status, price] = GetConfirmArticleInfo(article);
    if (status == ConfirmArticleStatus::CanPurchase)
        return true;

    // A coin shortage has no toast key. It goes to its own prompt with the missing amount instead,
    // and is told whether paid coins are what is lacking.
    if (status == ShortageCoin)
        ShowCoinShortage(Missing(*price), price->ItemType() == ItemType::paid_coin);
    else if (const std::string key = GetLocalization(status, isExchange); !key.empty())
        ShowLocalizedToast(caller, key);
    else
        LogError("Unsupported (ConfirmArticleStatus: {0}).", ToString(status));
    return false;
}

std::string ConfirmUtility::GetLocalization(ConfirmArticleStatus status, bool isExchange)
{
    const auto pick = [isExchange](const char* exchange, const char* shop) { return isExchange ? exchange : shop; };
    switch (status) {
    case ShortageItem: return "ShopConfirmDialogLayer-Toast-Shortage";
    case TotalLimitOver:
        return pick("ShopConfirmDialogLayer-Toast-Limit-Exchange", "ShopConfirmDialogLayer-Toast-Limit-Shop");
    case DailyLimitOver:
        return pick("ShopConfirmDialogLayer-Toast-DailyLimit-Exchange", "ShopConfirmDialogLayer-Toast-DailyLimit-Shop");
    case WeeklyLimitOver:
        return pick("ShopConfirmDialogLayer-Toast-WeeklyLimit-Exchange",
                    "ShopConfirmDialogLayer-Toast-WeeklyLimit-Shop");
    case MonthlyLimitOver:
        return pick("ShopConfirmDialogLayer-Toast-MonthlyLimit-Exchange",
                    "ShopConfirmDialogLayer-Toast-MonthlyLimit-Shop");
    case ShortagePlayerRank:
        return pick("ShopConfirmDialogLayer-Toast-PlayerRank-Exchange", "ShopConfirmDialogLayer-Toast-PlayerRank-Shop");
    case ShortageVipRank:
        return pick("ShopConfirmDialogLayer-Toast-VipRank-Exchange", "ShopConfirmDialogLayer-Toast-VipRank-Shop");
    case AlreadyPossession:
        return pick("ShopConfirmDialogLayer-Toast-AlreadyPossession-Exchange",
                    "ShopConfirmDialogLayer-Toast-AlreadyPossession-Shop");
    default: return {};
    }
}

Ref<const IPrice> ConfirmUtility::GetShortagePrice(const IConfirmArticle& article)
{
    // Null when each price can be paid, and also when the article has no price at all, so an
    // article without prices passes.
    return FirstOrDefault(PricesOf(article), [](const auto& price) { return Missing(*price) > 0; });
}

PriceList ConfirmUtility::PricesOf(const IConfirmArticle& article)
{
    // A list that is present but empty is taken as the answer. Only an absent one falls back to
    // the pack's `Price`.
    if (std::optional<PriceList> prices = article.Prices())
        return std::move(*prices);
    const auto* pack = dynamic_cast<const IConfirmItemPackInfo*>(&article);
    return pack && pack->Price() ? PriceList{pack->Price()} : PriceList();
}

} // namespace Orvel
