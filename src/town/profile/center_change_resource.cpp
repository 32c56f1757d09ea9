/*
 * Walks the cost rows by Priority, using the same shortage test that callers can apply afterwards,
 * so a row returned as the fallback still counts as short.
 */
#include "town/profile/center_change_resource.h"

#include "base/containers/collections.h"
#include "masterdata/units/unit.h"

namespace Orvel {

Row<MainUnitChangeResourceData> ChooseCenterChangeResource(const PossessionOf& possession)
{
    const auto rows = OrderBy(Table<MainUnitChangeResourceData>().All(), &MainUnitChangeResourceData::Priority);
    if (rows.empty())
        return nullptr;
    const auto affordable = FirstOrDefault(
        rows, [&](const Row<MainUnitChangeResourceData>& row) { return !IsShortenItem(*row, possession); });
    return affordable ? affordable : rows.back();
}

bool IsShortenItem(const MainUnitChangeResourceData& resource, const PossessionOf& possession)
{
    // Holding exactly the required quantity is enough: 5 held for 5 is no shortage.
    return possession(resource.ItemType, resource.ItemId) < resource.RequireQuantity;
}

} // namespace Orvel
