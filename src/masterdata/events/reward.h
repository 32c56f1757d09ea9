#pragma once

#include <cstdint>

namespace Orvel {

enum class ItemType : int32_t;

/// A quantity of one item.
class IReward {
public:
    virtual ~IReward() = default;

    virtual ItemType GetItemType() const = 0;
    virtual int GetItemId() const = 0;
    virtual int GetItemQuantity() const = 0;
};

/// The base of a record whose reward is its three columns of these names. The record lists them among its `FIELDS`.
struct RewardColumns : IReward {
    Orvel::ItemType ItemType{};
    int ItemId = 0;
    int ItemQuantity = 0;

    Orvel::ItemType GetItemType() const override { return ItemType; }
    int GetItemId() const override { return ItemId; }
    int GetItemQuantity() const override { return ItemQuantity; }
};

} // namespace Orvel
