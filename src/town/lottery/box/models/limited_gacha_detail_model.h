#pragma once

#include "base/time/date_time.h"
#include "masterdata/item_type.h"
#include "network/apis/lottery/gacha_types.h"

#include <string>
#include <vector>

namespace Orvel {
struct GachaPaymentItemInfo;
struct ItemEntity;
struct LimitedGachaDetail;
struct LimitedGachaLotItem;
struct LimitedGachaPaymentUnit;
struct LimitedGachaRedeemingItem;
} // namespace Orvel

namespace Orvel::LimitedGacha {

/// One prize of a box, with the copies a full box holds and those still in it.
class PickupModel {
public:
    explicit PickupModel(const LimitedGachaLotItem& item);

    bool IsReceivedAll() const { return LeftCount == 0; }
    /// Shows the prize as drawn out.
    void SetupResetState() { LeftCount = 0; }

    Orvel::ItemType ItemType{};
    int ItemId = 0;
    /// What one copy gives.
    int Quantity = 0;
    int AppearCount = 0;
    int LeftCount = 0;
};

/// One way of paying for a draw.
class RedeemingItemModel {
public:
    explicit RedeemingItemModel(const LimitedGachaRedeemingItem& item);

    /// Whether the player holds one draw's cost.
    bool CanExecute() const;

    Orvel::ItemType ItemType{};
    int ItemId = 0;
    /// The cost of one draw.
    int Quantity = 0;
    int Priority = 0;
    int RedeemingItemId = 0;
};

/// One draw button: the item that pays, chosen by what the player holds, and the draws one press makes.
class PaymentModel {
public:
    PaymentModel(const LimitedGachaPaymentUnit& unit, int leftCount);

    /// Chooses the item again from what the player holds now.
    void UpdatePaymentModel();
    /// The whole price of one press.
    Ref<GachaPaymentItemInfo> ToPaymentInfo() const;
    /// The paying item with what the client believes the player holds of it.
    Ref<ItemEntity> ToPossessionItemInfo() const;
    int CalculateExecuteCount() const;

    int PaymentUnitId() const { return paymentUnitId; }
    Orvel::ItemType ItemType() const { return RedeemingItem->ItemType; }
    int ItemId() const { return RedeemingItem->ItemId; }
    int Quantity() const { return RedeemingItem->Quantity; }

    Ref<RedeemingItemModel> RedeemingItem;
    int ExecuteCount = 0;

private:
    void UpdateRequireItem();

    int paymentUnitId = 0;
    int maxExecuteCount = 0;
    int leftCount = 0;
    /// Highest priority first.
    std::vector<Ref<RedeemingItemModel>> redeemingItems;
};

/// What the player holds of an item, as a draw counts it: capped at the largest 32-bit count.
int PossessionCount(Orvel::ItemType type, int id);

/// One box lottery as the screens show it. Draws and resets update it in place.
class LimitedGachaDetailModel {
public:
    explicit LimitedGachaDetailModel(const LimitedGachaDetail& detail);
    /// Shares the payment models and the pickup list of the original.
    LimitedGachaDetailModel(const LimitedGachaDetailModel& other);
    LimitedGachaDetailModel& operator=(const LimitedGachaDetailModel&) = delete;

    void Update(const LimitedGachaDetail& detail);
    /// Shows the box as drawn out: every pickup, and with `isLeftCountClear` the box itself.
    void SetResetState(bool isLeftCountClear);

    bool IsReceivedAll() const { return LeftCount == 0; }
    bool IsReceivedAllPickupItem() const;
    /// Every pickup is drawn and copies are left.
    bool CanReset() const { return HasPickup && IsReceivedAllPickupItem() && LeftCount != 0; }

    int GachaId = 0;
    std::string Name;
    std::vector<Ref<PaymentModel>> PaymentModels;
    DateTimeOffset EndAt;
    bool HasEndAt = false;
    std::string BodyTextId;
    std::string ImagePath;
    /// Shared with copies.
    Ref<std::vector<Ref<PickupModel>>> PickupItems;
    /// The explanation article, once fetched.
    std::string DetailHtml;
    int LineupId = 0;
    int LeftCount = 0;
    int TotalAppearCount = 0;
    int ExchangeMenuId = 0;
    bool HasPickup = false;
    Orvel::ResetConditionType ResetConditionType{};
};

} // namespace Orvel::LimitedGacha
