#pragma once

#include "common/dialogs/shop/confirm_article.h"
#include "engine/scene/component.h"

namespace Orvel {

NAMED_ENUM(ConfirmArticleStatus, CanPurchase, ShortageItem, ShortageCoin, TotalLimitOver, DailyLimitOver,
           WeeklyLimitOver, MonthlyLimitOver, ShortagePlayerRank, ShortageVipRank, AlreadyPossession);

/// Whether the player may buy one of an article now.
namespace ConfirmUtility {

struct ArticleInfo {
    ConfirmArticleStatus status{};
    /// With either shortage, the first price that cannot be paid.
    Ref<const IPrice> price;
};

ArticleInfo GetConfirmArticleInfo(const IConfirmArticle& article);
bool CanPurchase(const IConfirmArticle& article);
/// When the answer is no, it has told the player why.
bool CheckBeforePurchase(const IConfirmArticle& article, bool isExchange, Handle<Component> caller);
/// The key of a refusal's toast. Empty for a status that has none.
std::string GetLocalization(ConfirmArticleStatus status, bool isExchange);
Ref<const IPrice> GetShortagePrice(const IConfirmArticle& article);

/// Its `Prices`, or else a pack's single `Price`.
PriceList PricesOf(const IConfirmArticle& article);

} // namespace ConfirmUtility

} // namespace Orvel
