/*
 * Works out prices and affordable quantities by walking the tiers front to back, which relies on
 * their being in ascending order.
 */
#include "common/dialogs/spend/price_tiers.h"

#include "base/containers/collections.h"

namespace Orvel {

bool PriceTiers::IsOpenEnded() const
{
    return !tiers.empty() && Orvel::IsOpenEnded(*tiers.back());
}

int PriceTiers::LargestTo() const
{
    return tiers.empty() ? 0 : MaxOf(tiers, &IAddCountMasterData::GetTo);
}

int PriceTiers::LastTo() const
{
    return tiers.empty() ? 0 : tiers.back()->GetTo();
}

// Ignores the upper bound: a purchase past the last tier still gets that tier's price, and one
// before the first gets none.
std::optional<int> PriceTiers::PriceOf(int purchase) const
{
    const auto tier = LastOrDefault(tiers, [&](const auto& each) { return each->GetFrom() <= purchase; });
    return tier ? std::optional(tier->GetPrice()) : std::nullopt;
}

// With 1 to 3 at 50 and 4 onwards at 100, adding 3 after 2 costs 50 + 2 * 100 = 250.
int64_t PriceTiers::CalcTotalNeededCoin(int addedCount, int addCount) const
{
    const int64_t last = int64_t{addedCount} + addCount;
    int64_t paidUpTo = addedCount;
    int64_t sum = 0;
    for (const auto& tier : tiers) {
        const int64_t end = Orvel::IsOpenEnded(*tier) ? last : std::min<int64_t>(last, tier->GetTo());
        if (end > paidUpTo) {
            sum += tier->GetPrice() * (end - paidUpTo);
            paidUpTo = end;
        }
    }
    return sum;
}

// `startCount` is the number of the first new purchase, not of those already made. With the tiers
// above, a start of 3 and 260 coins give 3.
int PriceTiers::CalcSliderMax(int startCount, int limitAddCount, int64_t coins) const
{
    int count = 0;
    for (const auto& tier : tiers) {
        for (; Orvel::IsOpenEnded(*tier) || startCount + count <= tier->GetTo(); ++count) {
            if (count >= limitAddCount)
                return limitAddCount;
            coins -= tier->GetPrice();
            if (coins < 0)
                return count;
        }
    }
    return count;
}

} // namespace Orvel
