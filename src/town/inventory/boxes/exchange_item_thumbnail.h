#pragma once

#include "engine/scene/component.h"
#include "masterdata/item_type.h"

namespace Orvel {

class CommonItemTypeThumbnail;
class UILocalizationText;

namespace Inventory {

/// An item under its name, with a count: what a trade gives up or brings in.
class ExchangeItemThumbnail final : public Component {
public:
    void Setup(ItemType itemType, int id, int64_t quantity);

private:
    Handle<UILocalizationText> nameText;
    Handle<CommonItemTypeThumbnail> itemThumbnail;
    FIELDS(nameText, itemThumbnail)
};

} // namespace Inventory
} // namespace Orvel
