/*
 * Answers for an article with up to four purchase limits which one to show and whether it can
 * still be bought. Showing picks a single limit through ShownLimit, while IsSoldOut looks at them
 * all.
 */
#include "network/apis/shop/limit_article.h"

namespace Orvel {

namespace {

struct Limit {
    int purchased = 0;
    int max = 0;
};

// Both numbers come from the same limit, so they can be shown as a pair. With 1 of 3 bought today
// and 10 of 10 in all, this gives 1 and 3, yet IsSoldOut is true.
Limit ShownLimit(const IHasLimitArticle& article)
{
    if (article.HasDailyLimit())
        return {article.PurchasedDailyQuantity(), article.MaxDailyLimitQuantity()};
    if (article.HasWeeklyLimit())
        return {article.PurchasedWeeklyQuantity(), article.MaxWeeklyLimitQuantity()};
    if (article.HasMonthlyLimit())
        return {article.PurchasedMonthlyQuantity(), article.MaxMonthlyLimitQuantity()};
    if (article.HasTotalLimit())
        return {article.PurchasedTotalQuantity(), article.MaxTotalLimitQuantity()};
    return {};
}

} // namespace

bool HasLimit(const IHasLimitArticle& article)
{
    return article.HasDailyLimit() || article.HasWeeklyLimit() || article.HasMonthlyLimit() || article.HasTotalLimit();
}

int PurchasedQuantity(const IHasLimitArticle& article)
{
    return ShownLimit(article).purchased;
}

int MaxLimitQuantity(const IHasLimitArticle& article)
{
    return ShownLimit(article).max;
}

bool IsSoldOut(const IHasLimitArticle& article)
{
    // Possession alone is enough, even for an article without limits.
    return article.IsDailyLimitOver() || article.IsWeeklyLimitOver() || article.IsMonthlyLimitOver() ||
           article.IsTotalLimitOver() || article.IsSoldOutBecauseAlreadyPossession();
}

} // namespace Orvel
