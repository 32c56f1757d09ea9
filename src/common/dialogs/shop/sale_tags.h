#pragma once

#include "engine/scene/component.h"

namespace Orvel {

class IConfirmItemPackInfo;
class IHasLimitArticle;
class UILocalizationText;
struct ShopArticle;

/// Says how often in a day, a week or a month an article can be bought.
class ShopArticleLimitText final : public Component {
public:
    /// Of several limits, the one with the shortest period.
    void Setup(const IHasLimitArticle& article);
    void SetupDailyLimit(int dailyLimitQuantity) { Show(dailyLocalization, dailyLimitQuantity); }

private:
    void Show(std::string_view key, int quantity);

    Handle<UILocalizationText> limitText;
    std::string dailyLocalization = "ShopArticleLimitText-Daily";
    std::string weeklyLocalization = "ShopArticleLimitText-Weekly";
    std::string monthlyLocalization = "ShopArticleLimitText-Monthly";
    FIELDS(limitText, dailyLocalization, weeklyLocalization, monthlyLocalization)
};

/// The tags on an article: its limit, its discount, and how long what it gives lasts.
class SaleTags final : public Component {
public:
    void Setup(const IConfirmItemPackInfo& packInfo);
    void Setup(const ShopArticle& article);

    /// A total limit alone has no tag.
    void SetupLimitTag(const IHasLimitArticle& article);
    void SetupDiscount(bool hasDiscount, int discountRate);
    void SetupDailyLimit(bool hasDailyLimit, int dailyLimitCount);

private:
    void SetupValidity(const IConfirmItemPackInfo& packInfo);

    Handle<EngineObject> goLimitTag;
    Handle<ShopArticleLimitText> limitText;
    Handle<EngineObject> goDiscountTag;
    Handle<UILocalizationText> discountText;
    Handle<EngineObject> goValidityPeriod;
    Handle<UILocalizationText> validityPeriodText;
    std::string validityPeriodLocalization;
    Handle<EngineObject> goAddDays;
    Handle<UILocalizationText> addDaysText;
    FIELDS(goLimitTag, limitText, goDiscountTag, discountText, goValidityPeriod, validityPeriodText,
           validityPeriodLocalization, goAddDays, addDaysText)
};

} // namespace Orvel
