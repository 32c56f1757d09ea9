#pragma once

#include "base/ref.h"
#include "base/time/date_time.h"
#include "masterdata/item_type.h"

#include <vector>

namespace Orvel {
class IGachaRedeemingItem;
struct GachaDuplicationGachaPaymentUnit;
struct GachaFreeplayInfo;
struct GachaPaymentItemInfo;
struct GachaPlayLimitInfo;
struct GachaRankupGachaPaymentUnit;
struct GachaStepupGachaPaymentUnit;
struct GachaSwitchingGachaPaymentUnit;
struct ItemEntity;
} // namespace Orvel

namespace Orvel::Lottery {

class CouponModel;

/// One draw button: how many draws a press buys, and which of its prices the player pays now.
class PaymentModel {
public:
    PaymentModel(int index, const GachaSwitchingGachaPaymentUnit& unit, const GachaPlayLimitInfo* playLimit,
                 Ref<CouponModel> couponModel);
    PaymentModel(int index, const GachaStepupGachaPaymentUnit& unit, Ref<CouponModel> couponModel);
    PaymentModel(int index, const GachaRankupGachaPaymentUnit& unit);
    PaymentModel(int index, const GachaDuplicationGachaPaymentUnit& unit, bool isLimit);

    /// Where the unit stood in its list.
    int Index = 0;
    /// Sent to the server; the index but on a switching page.
    int UnitId = 0;
    int RedeemingItemDetailId = 0;
    /// The chosen price takes a discount coupon.
    bool IsDiscount = false;
    /// Draws bought by one press.
    int Count = 0;
    /// The minimum for none.
    DateTimeOffset NextFreeTime;
    bool IsLimit = false;
    /// The press would pass the play limit.
    bool IsLimitOver = false;
    int RemainingCount = 0;
    int FreeRemainingCount = 0;
    bool IsRedeemingItemDetailIdLinkedToLineup = false;

    Orvel::ItemType ItemType() const;
    int ItemId() const;
    /// Percent.
    int DiscountRate() const;
    /// What is shown and sent: 0 while free draws last, else the price less the coupon's discount, truncated.
    int Quantity() const;
    bool IsFreeCount() const { return FreeRemainingCount > 0; }
    bool IsNextFreeTime() const { return NextFreeTime != DateTimeOffset::MinValue(); }
    bool IsFreePlay() const { return Quantity() < 1; }
    /// The button shows the discount's mark and colour.
    bool IsDiscountForDisplay() const;
    /// What a draw pays, made anew for each request so that it follows the price chosen last.
    Ref<GachaPaymentItemInfo> GachaPaymentItemInfo() const;

    /// Chooses the price again from what the player holds now.
    void UpdatePaymentModel();
    /// Whether choosing again would change the price.
    bool IsChangePaymentItem() const;
    /// The chosen item with what the player holds of it.
    Ref<ItemEntity> ConvertToPossessionItemEntity() const;

    /// The first of the lineup's prices that the player can pay, else the first of the general ones, else the last of
    /// those.
    Ref<IGachaRedeemingItem> GetRequireItem() const;
    static bool HasValidityItem(const IGachaRedeemingItem& entry);

private:
    void UpdateRequireItem();
    void SetFreeplayInfo(const GachaFreeplayInfo* info);

    Ref<CouponModel> couponModel;
    std::vector<Ref<IGachaRedeemingItem>> redeemingItems;
    std::vector<Ref<IGachaRedeemingItem>> lineupRedeemingItems;
    Ref<ItemEntity> itemEntity;
};

} // namespace Orvel::Lottery
