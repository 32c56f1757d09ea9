#pragma once

#include "masterdata/item_type.h"

namespace Orvel {

/// Something that dropped in a battle, as the result screens sort it.
class IDropItemType {
public:
    virtual ~IDropItemType() = default;

    virtual Orvel::ItemType ItemType() const = 0;
};

} // namespace Orvel
