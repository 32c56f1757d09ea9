#pragma once

#include "base/ref.h"
#include "masterdata/item_type.h"

#include <vector>

namespace Orvel {

struct ItemEntity;
struct MemoriaMemoria;

/// One material of an awakening.
class MemoriaAwakeningItemModel {
public:
    /// Reads how many the player holds now.
    MemoriaAwakeningItemModel(Orvel::ItemType itemType, int itemId, int consumption, bool isReplacement);

    bool IsSufficient() const { return Possession >= Consumption; }

    Orvel::ItemType ItemType;
    int ItemId;
    int Consumption;
    int64_t Possession;
    /// Whether it stands in for missing fragments.
    bool IsReplacement;
    bool IsGrayout = false;
};

/// What a card's next awakening costs: money and its own fragments, for which an item may stand in one for one. A card
/// that only the lottery gives takes that item alone.
class MemoriaAwakeningItemsModel {
public:
    /// Logs an error, and has no entries, when the awakening has no settings. Nothing is then sufficient.
    explicit MemoriaAwakeningItemsModel(Ref<const MemoriaMemoria> memoria);

    bool IsSufficientItem() const;
    bool IsSufficient() const;
    /// Whether money and the card's own fragments are enough.
    bool IsSufficientForBadge() const;

    /// The `use_items` of the request.
    std::vector<Ref<ItemEntity>> ToEntities() const;
    /// How many more the player must collect to reach the last awakening.
    int64_t GetRemainingConsumption() const;

    Ref<MemoriaAwakeningItemModel> Money;
    /// Of fragments, only as many as the player holds.
    Ref<MemoriaAwakeningItemModel> MainItem;
    /// Empty for a card that only the lottery gives.
    Ref<MemoriaAwakeningItemModel> ReplacementItem;
    /// `MainItem` with the whole quantity that is needed.
    Ref<MemoriaAwakeningItemModel> DisplayItem;

private:
    bool CanPayMoney() const;

    Ref<const MemoriaMemoria> memoria;
};

} // namespace Orvel
