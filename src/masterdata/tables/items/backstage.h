#pragma once

#include "masterdata/row_interfaces.h"
#include "masterdata/table.h"

namespace Orvel {

struct ConsumableItemData;

/// A lunch box, which refills the backstage gauge and raises the parameters.
struct BackstageBoxLunchData : MasterRow {
    static constexpr std::string_view TableName = "xls:///backstage/*backstage.xlsx#お弁当";
    int Id = 0;
    int ConsumableItemId = 0;
    /// What it costs.
    ItemType NeedsItemType{};
    int NeedsItemId = 0;
    int NeedsItemQuantity = 0;
    int RecoveryGaugePoint = 0;
    float StatusUpRate = 0;
    int OpenVipLevel = 0;
    /// Its place on the backstage's top screen, and on the management screen.
    int TopPriority = 0;
    int ManagementPriority = 0;
    FIELDS(Id, ConsumableItemId, NeedsItemType, NeedsItemId, NeedsItemQuantity, RecoveryGaugePoint, StatusUpRate,
           OpenVipLevel, TopPriority, ManagementPriority)

    /// Looked up once: a miss is remembered too.
    Row<ConsumableItemData> ConsumableItem() const;

private:
    CachedOrMissing<const ConsumableItemData> consumableItem;
};

/// A price tier of extensions of the backstage gauge.
struct BackstageExtendGaugeData : MasterRow, IAddCountMasterData {
    static constexpr std::string_view TableName = "xls:///backstage/*backstage.xlsx#ゲージ拡張情報";
    int Id = 0;
    int FromExtendCount = 0;
    int ToExtendCount = 0;
    int NeededCoinQuantity = 0;
    FIELDS(Id, FromExtendCount, ToExtendCount, NeededCoinQuantity)

    int GetFrom() const override { return FromExtendCount; }
    int GetTo() const override { return ToExtendCount; }
    int GetPrice() const override { return NeededCoinQuantity; }
    ItemType GetPriceItemType() const override { return ItemType::coin; }
    int GetPriceItemId() const override { return 0; }
};

} // namespace Orvel
