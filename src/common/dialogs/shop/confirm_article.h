#pragma once

#include "base/time/date_time.h"
#include "masterdata/row_interfaces.h"
#include "masterdata/table.h"
#include "network/apis/shop/limit_article.h"
#include "network/apis/shop/price.h"

namespace Orvel {

using PriceList = std::vector<Ref<const IPrice>>;

/// An article of any shop, as far as the rules before a purchase need it. What few articles have is off by default.
class IConfirmArticle : public IHasLimitArticle {
public:
    /// All are to be paid. An article that has none may have a single price instead.
    virtual std::optional<PriceList> Prices() const = 0;
    virtual bool HasDiscount() const { return DiscountRate() > 0; }
    /// In per cent.
    virtual int DiscountRate() const { return 0; }
    virtual bool HasOpenPlayerRank() const { return OpenPlayerRank() > 0; }
    virtual int OpenPlayerRank() const { return 0; }
    virtual bool HasOpenVipRank() const { return OpenVipRank() > 0; }
    virtual int OpenVipRank() const { return 0; }
    /// Of the sale.
    virtual DateTimeOffset EndAt() const = 0;
};

/// One line of what a pack holds.
class IConfirmItem {
public:
    virtual ~IConfirmItem() = default;

    virtual Orvel::ItemType ItemType() const = 0;
    virtual int ItemId() const = 0;
    virtual int Level() const { return 0; }
    virtual bool HasLevel() const { return Level() > 0; }
    virtual std::string Name() const = 0;
    virtual int64_t Quantity() const = 0;
    /// In per cent. 0 for what is not drawn by lot.
    virtual float Probability() const { return 0; }
    /// One that is not empty opens a section above this line.
    virtual std::string SectionHeaderTitle() const { return {}; }
    virtual bool IsSectionHeaderTitleOneLine() const { return true; }
    /// The line says whether the player has the item already.
    virtual bool CanViewPossession() const { return false; }
};

using ConfirmItemList = std::vector<Ref<const IConfirmItem>>;

/// An article with all that the purchase confirmation shows of it.
class IConfirmItemPackInfo : public IConfirmArticle {
public:
    virtual bool IsDisplayPackThumbnail() const = 0;
    virtual std::string PackThumbnailId() const = 0;
    virtual std::string PackName() const = 0;
    virtual std::string PackDescription() const = 0;
    /// The one that the wallet bar follows.
    virtual Ref<const IPrice> Price() const = 0;
    virtual bool HasBonusToPresentBox() const { return false; }
    virtual ConfirmItemList ContentItems() const = 0;

    /// What is bought lasts for some days.
    virtual bool HasPurchaseValidityPeriod() const { return false; }
    /// Those days are running.
    virtual bool IsValidityPeriod() const { return false; }
    /// Buying now adds to them.
    virtual bool IsAdvancePurchasePeriod() const { return false; }
    virtual int AdditionalValidityDays() const { return 0; }
    virtual DateTimeOffset ValidityPeriodEndAt() const { return {}; }

    /// It gets dearer the more often it is bought.
    virtual bool HasPriceVariation() const { return false; }
    virtual Rows<IAddCountMasterData> PriceVariations() const { return {}; }
    virtual int PurchasedTotalPriceVariationQuantity() const { return 0; }
};

} // namespace Orvel
