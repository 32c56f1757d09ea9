#pragma once

#include "masterdata/item_type.h"

namespace Orvel {

/// One price, as the purchase dialogs and the price widgets read it.
class IPrice {
public:
    virtual ~IPrice() = default;

    /// The currency or item paid.
    virtual Orvel::ItemType ItemType() const = 0;
    virtual int ItemId() const = 0;
    /// For one unit.
    virtual int Quantity() const = 0;
};

} // namespace Orvel
