#pragma once

#include "view/properties.h"

namespace Orvel {

/// For "TownMemberCatalogDialog", the catalogue of equipment that a draw or a shop offers. It answers nothing.
class TownMemberCatalogDialogProperties : public Properties {
public:
    /// The set to scroll to on the set tab; 0 or less for none.
    BAG_ENTRY(int, EquipmentSetId, "KeyEquipmentSetId", 0)
    /// A `ShopCatalogType`: which catalogue the opener shows.
    BAG_ENTRY(int, ShopCatalogType, "KeyShopCatalogType", 0)
};

} // namespace Orvel
