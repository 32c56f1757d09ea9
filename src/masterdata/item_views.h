#pragma once

#include "masterdata/item_type.h"
#include "masterdata/table.h"

namespace Orvel {

NAMED_ENUM(ItemViewCoinType, Normal = 1, Paid = 2, Free = 3, Common = 4, Pack = 5);

/// How one sort of coin is shown.
struct ViewCoinData : MasterRow {
    static constexpr std::string_view TableName = "xls:///item_view_client.xlsx#表示用コイン";
    int Id = 0;
    Orvel::ItemViewCoinType ItemViewCoinType{};
    std::string Name;
    std::string Tooltip;
    std::string ThumbnailId;
    FIELDS(Id, ItemViewCoinType, Name, Tooltip, ThumbnailId)
};

/// How a kind of item that has no table of its own is shown.
struct ViewOtherData : MasterRow {
    static constexpr std::string_view TableName = "xls:///item_view_client.xlsx#表示用その他アイテム";
    int Id = 0;
    Orvel::ItemType ItemType{};
    std::string Name;
    std::string Tooltip;
    std::string ThumbnailId;
    FIELDS(Id, ItemType, Name, Tooltip, ThumbnailId)
};

/// The first row of that sort and, unless `viewId` is 0, of that id. Throws when the pack has none.
Row<ViewCoinData> CoinView(ItemViewCoinType type, int viewId = 0);
/// Throws when the pack has no row for the kind.
Row<ViewOtherData> OtherView(ItemType type);

std::string ToThumbnailId(ItemViewCoinType coinType, int viewId = 0);

} // namespace Orvel
