#pragma once

#include "masterdata/item_type.h"
#include "town/member/training/training_constants.h"

#include <cstdint>

namespace Orvel::Training {

/// What one training rank spends on each step, and how much of it the player holds.
///
/// `Possession` is lowered here while a run goes on, ahead of the server; the next choice of the item replaces it.
class TrainingItemModel {
public:
    TrainingItemModel(TrainingItemRank rank, Orvel::ItemType itemType, int id, int64_t useQuantity, int64_t possession)
        : TrainingRank(rank), ItemType(itemType), Id(id), UseQuantity(useQuantity), Possession(possession)
    {
    }

    TrainingItemRank TrainingRank;
    Orvel::ItemType ItemType;
    /// 0 for coin and money.
    int Id;
    int64_t UseQuantity;
    int64_t Possession;

    /// 0 when a step costs nothing, since nothing would then bound a run.
    int64_t MaxExecutableCount() const { return UseQuantity == 0 ? 0 : Possession / UseQuantity; }

    /// Spends only what is there.
    void UseItem(int64_t quantity)
    {
        if (Possession >= quantity)
            Possession -= quantity;
    }
    bool IsEnoughUseItem(int64_t quantity) const { return Possession >= quantity; }
};

} // namespace Orvel::Training
