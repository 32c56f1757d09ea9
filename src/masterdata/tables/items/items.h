#pragma once

#include "base/time/date_time.h"
#include "masterdata/item_type.h"
#include "masterdata/table.h"
#include "masterdata/tables/items/item_effect_type.h"

namespace Orvel {

/// The dialog that opens when the player taps a consumable item.
NAMED_ENUM(DialogType, close = 1, use = 2, use_slider = 3, sell = 4, composit = 5, box_need_key = 6, box = 7,
           box_select = 8, add_count = 9, lottery_box_ex = 10);

NAMED_ENUM(ConsumableItemFilterType, costume_grow_item = 1, member_grow_item = 2, memoria_grow_item = 3, other = 999);

NAMED_ENUM(TreasureBoxLotteryExType, unique_lottery = 1, collected = 2);

/// Puts the items of one effect under one of the inventory's filters.
struct ConsumableItemFilterData : MasterRow {
    static constexpr std::string_view TableName = "xls:///item/*item.xlsx#消費可能アイテムフィルター設定";
    int Id = 0;
    ConsumableItemEffectType EffectType{};
    ConsumableItemFilterType FilterType{};
    FIELDS(Id, EffectType, FilterType)
};

/// What the player receives for each of a consumable item that is sold or collected.
struct RedeemItemData : MasterRow {
    static constexpr std::string_view TableName = "xls:///item/*item.xlsx#回収引換アイテム";
    int Id = 0;
    int ConsumableItemId = 0;
    Orvel::ItemType ItemType{};
    int ItemId = 0;
    int Quantity = 0;
    FIELDS(Id, ConsumableItemId, ItemType, ItemId, Quantity)
};

/// One ingredient of a consumable item that is made from others: its material, or a payment besides.
struct ComposeItemData : MasterRow {
    static constexpr std::string_view TableName = "xls:///item/*item.xlsx#合成消費可能アイテム設定";
    int Id = 0;
    int TargetItemId = 0;
    Orvel::ItemType ItemType{};
    int ResourceItemId = 0;
    int Quantity = 0;
    FIELDS(Id, TargetItemId, ItemType, ResourceItemId, Quantity)
};

/// An item needed to open a box.
struct TreasureBoxConditionsData : MasterRow {
    static constexpr std::string_view TableName = "xls:///item/*item.xlsx#宝箱開放条件アイテム";
    int Id = 0;
    int BoxItemId = 0;
    Orvel::ItemType ItemType{};
    int ItemId = 0;
    int Quantity = 0;
    FIELDS(Id, BoxItemId, ItemType, ItemId, Quantity)
};

/// A content of a box that is certain, or that the player picks.
struct TreasureBoxSelectData : MasterRow {
    static constexpr std::string_view TableName = "xls:///item/*item.xlsx#宝箱確定アイテム";
    int Id = 0;
    int BoxItemId = 0;
    Orvel::ItemType ItemType{};
    int ItemId = 0;
    int Quantity = 0;
    FIELDS(Id, BoxItemId, ItemType, ItemId, Quantity)
};

/// A content of a box that is drawn by weight within its group.
struct TreasureBoxLotteryData : MasterRow {
    static constexpr std::string_view TableName = "xls:///item/*item.xlsx#宝箱抽選アイテム";
    int Id = 0;
    int BoxItemId = 0;
    int GroupNumber = 0;
    Orvel::ItemType ItemType{};
    int ItemId = 0;
    int Quantity = 0;
    int Weight = 0;
    FIELDS(Id, BoxItemId, GroupNumber, ItemType, ItemId, Quantity, Weight)
};

/// A content of a box whose contents are drawn one by one.
struct TreasureBoxLotteryExData : MasterRow {
    static constexpr std::string_view TableName = "xls:///item/*item.xlsx#宝箱個別排出アイテム";
    int Id = 0;
    int BoxItemId = 0;
    TreasureBoxLotteryExType LotteryExType{};
    Orvel::ItemType ItemType{};
    int ItemId = 0;
    int Quantity = 0;
    int Order = 0;
    FIELDS(Id, BoxItemId, LotteryExType, ItemType, ItemId, Quantity, Order)
};

/// A ticket, a growth material, a key, a box or the like.
struct ConsumableItemData : MasterRow {
    static constexpr std::string_view TableName = "xls:///item/*item.xlsx#消費可能アイテム";
    int Id = 0;
    std::string Name;
    std::string Description;
    int ThumbnailId = 0;
    Orvel::DialogType DialogType{};
    ConsumableItemEffectType EffectType{};
    int EffectValue = 0;
    int Order = 0;
    DateTime StartAt;
    DateTime EndAt;
    bool PutBadge = false;
    FIELDS(Id, Name, Description, ThumbnailId, DialogType, EffectType, EffectValue, Order, StartAt, EndAt, PutBadge)

    bool HasStartTime() const;
    bool HasEndTime() const;
    bool HasTimeLimit() const;
    /// These two read the period in the device's zone, and count the end itself as expired.
    bool IsStarted() const;
    bool IsExpired() const;
    /// Reads the period in the server's zone, with both ends inside it.
    bool IsValid() const;

    static Row<Orvel::RedeemItemData> GetRedeemItem(int consumableItemId);
    Row<Orvel::RedeemItemData> RedeemItemData() const;
    bool IsSalable() const;
    bool IsExpiredAndSalable() const;

    bool IsMemberGrowItem() const;
    bool IsCostumeGrowItem() const;
    bool IsMemoriaGrowItem() const;

    Rows<Orvel::TreasureBoxSelectData> TreasureBoxSelectData() const;
    Rows<Orvel::TreasureBoxLotteryData> TreasureBoxLotteryData() const;

private:
    bool IsUnder(ConsumableItemFilterType filter) const;

    CachedRow<Orvel::RedeemItemData> redeemItem;
    CachedRows<Orvel::TreasureBoxSelectData> fixedContents;
    CachedRows<Orvel::TreasureBoxLotteryData> drawnContents;
};

} // namespace Orvel
