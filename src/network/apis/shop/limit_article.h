#pragma once

namespace Orvel {

/// An article that can be bought only so often in a day, a week, a month or in all.
class IHasLimitArticle {
public:
    virtual ~IHasLimitArticle() = default;

    virtual int PurchasedDailyQuantity() const = 0;
    virtual int MaxDailyLimitQuantity() const = 0;
    virtual bool HasDailyLimit() const { return MaxDailyLimitQuantity() > 0; }
    virtual bool IsDailyLimitOver() const
    {
        return HasDailyLimit() && PurchasedDailyQuantity() >= MaxDailyLimitQuantity();
    }

    virtual int PurchasedWeeklyQuantity() const = 0;
    virtual int MaxWeeklyLimitQuantity() const = 0;
    virtual bool HasWeeklyLimit() const { return MaxWeeklyLimitQuantity() > 0; }
    virtual bool IsWeeklyLimitOver() const
    {
        return HasWeeklyLimit() && PurchasedWeeklyQuantity() >= MaxWeeklyLimitQuantity();
    }

    virtual int PurchasedMonthlyQuantity() const = 0;
    virtual int MaxMonthlyLimitQuantity() const = 0;
    virtual bool HasMonthlyLimit() const { return MaxMonthlyLimitQuantity() > 0; }
    virtual bool IsMonthlyLimitOver() const
    {
        return HasMonthlyLimit() && PurchasedMonthlyQuantity() >= MaxMonthlyLimitQuantity();
    }

    virtual int PurchasedTotalQuantity() const = 0;
    virtual int MaxTotalLimitQuantity() const = 0;
    virtual bool HasTotalLimit() const { return MaxTotalLimitQuantity() > 0; }
    virtual bool IsTotalLimitOver() const
    {
        return HasTotalLimit() && PurchasedTotalQuantity() >= MaxTotalLimitQuantity();
    }

    /// It gives something that can be owned only once, and the player has it.
    virtual bool IsSoldOutBecauseAlreadyPossession() const = 0;
};

bool HasLimit(const IHasLimitArticle& article);

/// These two tell of the limit that is shown: the one with the shortest period. 0 when there is none.
int PurchasedQuantity(const IHasLimitArticle& article);
int MaxLimitQuantity(const IHasLimitArticle& article);

/// Every limit counts, shown or not.
bool IsSoldOut(const IHasLimitArticle& article);

} // namespace Orvel
