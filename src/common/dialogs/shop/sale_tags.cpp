/*
 * Switches the limit, discount and validity tags of an article on or off and fills in their texts.
 * SaleTags decides which objects are visible, and ShopArticleLimitText picks the wording and
 * number of the limit. Both Setup calls share the limit and discount steps, while the validity
 * objects are touched only for pack information.
 */
#include "common/dialogs/shop/sale_tags.h"

#include "common/dialogs/shop/confirm_article.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "masterdata/text_utility.h"
#include "network/apis/shop/shop_records.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

void ShopArticleLimitText::Setup(const IHasLimitArticle& article)
{
    // The chain stops at the first limit found: a daily limit of 2 beside a monthly one of 10
    // shows 2. With none of the three the text keeps what it held, and SetupLimitTag hides the tag
    // around it.
    if (article.HasDailyLimit())
        Show(dailyLocalization, article.MaxDailyLimitQuantity());
    else if (article.HasWeeklyLimit())
        Show(weeklyLocalization, article.MaxWeeklyLimitQuantity());
    else if (article.HasMonthlyLimit())
        Show(monthlyLocalization, article.MaxMonthlyLimitQuantity());
}

void ShopArticleLimitText::Show(std::string_view key, int quantity)
{
    limitText->SetLocalizationKey(key);
    limitText->Set(quantity);
}

void SaleTags::Setup(const IConfirmItemPackInfo& packInfo)
{
    SetupLimitTag(packInfo);
    SetupDiscount(packInfo.HasDiscount(), packInfo.DiscountRate());
    SetupValidity(packInfo);
}

void SaleTags::Setup(const ShopArticle& article)
{
    SetupLimitTag(article);
    SetupDiscount(article.HasDiscountRate(), article.display_discount_rate);
}

void SaleTags::SetupLimitTag(const IHasLimitArticle& article)
{
    goLimitTag->SetActive(article.HasDailyLimit() || article.HasWeeklyLimit() || article.HasMonthlyLimit());
    limitText->Setup(article);
}

void SaleTags::SetupDiscount(bool hasDiscount, int discountRate)
{
    goDiscountTag->SetActive(hasDiscount);
    discountText->Set(discountRate);
}

void SaleTags::SetupDailyLimit(bool hasDailyLimit, int dailyLimitCount)
{
    goLimitTag->SetActive(hasDailyLimit);
    limitText->SetupDailyLimit(dailyLimitCount);
}

void SaleTags::SetupValidity(const IConfirmItemPackInfo& packInfo)
{
    const bool hasPeriod = packInfo.HasPurchaseValidityPeriod();
    goValidityPeriod->SetActive(hasPeriod);
    // Added days need a validity period as well, so an advance purchase without one shows neither
    // object.
    goAddDays->SetActive(hasPeriod && packInfo.IsAdvancePurchasePeriod());
    if (!hasPeriod)
        return;

    addDaysText->Set(packInfo.AdditionalValidityDays());
    // A period with an end shows the time left until then; otherwise the text states the number of
    // days.
    if (packInfo.IsValidityPeriod()) {
        validityPeriodText->SetDirectText(TimeUtility::GetRemainingTimeString(packInfo.ValidityPeriodEndAt()));
    } else {
        validityPeriodText->SetLocalizationKey(validityPeriodLocalization);
        validityPeriodText->Set(packInfo.AdditionalValidityDays());
    }
}

REGISTER_COMPONENT(ShopArticleLimitText);
REGISTER_COMPONENT(SaleTags);

} // namespace Orvel
