/*
 * Finds the rows that say how coins and other kinds without a table of their own are shown.
 */
#include "masterdata/item_views.h"

#include "base/containers/collections.h"
#include "masterdata/table_registry.h"

namespace Orvel {

MASTER_TABLE(ViewCoin);
MASTER_TABLE(ViewOther);

Row<ViewCoinData> CoinView(ItemViewCoinType type, int viewId)
{
    // With viewId 0 the id test passes for all rows, so the first of that sort wins.
    return First(Table<ViewCoinData>().Where(
        [&](const ViewCoinData& view) { return view.ItemViewCoinType == type && (viewId == 0 || view.Id == viewId); }));
}

Row<ViewOtherData> OtherView(ItemType type)
{
    return First(Table<ViewOtherData>().Where(&ViewOtherData::ItemType, type));
}

std::string ToThumbnailId(ItemViewCoinType coinType, int viewId)
{
    return CoinView(coinType, viewId)->ThumbnailId;
}

} // namespace Orvel
