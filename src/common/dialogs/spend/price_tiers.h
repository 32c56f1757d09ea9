#pragma once

#include "masterdata/row_interfaces.h"
#include "masterdata/table.h"

namespace Orvel {

/// The prices of something that gets dearer the more often it is bought. Purchases count from 1.
class PriceTiers {
public:
    PriceTiers() = default;
    /// Cheapest first.
    explicit PriceTiers(Rows<IAddCountMasterData> tiers) : tiers(std::move(tiers)) {}

    template <class Data>
    static PriceTiers OfTable()
    {
        const Rows<Data> rows = Table<Data>().All();
        return PriceTiers({rows.begin(), rows.end()});
    }

    const Rows<IAddCountMasterData>& Tiers() const { return tiers; }
    /// The last tier has no end.
    bool IsOpenEnded() const;
    /// These two count a tier with no end as 0.
    int LargestTo() const;
    int LastTo() const;
    /// Of the last tier that has begun by that purchase.
    std::optional<int> PriceOf(int purchase) const;

    /// What `addCount` more cost after `addedCount`. Those past the last tier add nothing.
    int64_t CalcTotalNeededCoin(int addedCount, int addCount) const;
    /// How many the coins pay for, from purchase number `startCount` on, and at most `limitAddCount`.
    int CalcSliderMax(int startCount, int limitAddCount, int64_t coins) const;

private:
    Rows<IAddCountMasterData> tiers;
};

inline bool IsOpenEnded(const IAddCountMasterData& tier)
{
    return tier.GetTo() == AddCountConstants::InfiniteToCount;
}

} // namespace Orvel
