/*
 * Lookups for the training dialog: which buttons go with a state, whether a rank's confirmation is
 * still due, and which item types count as currency.
 */
#include "town/member/training/training_dialog_rules.h"

namespace Orvel::Training {

const std::vector<ButtonType>& ActiveDialogButtons(TrainingState state)
{
    static const std::vector<ButtonType> choosing{ButtonType::Back, ButtonType::Normal1};
    static const std::vector<ButtonType> trained{ButtonType::Normal2, ButtonType::Normal3, ButtonType::Alert};
    return state == TrainingState::Select ? choosing : trained;
}

ConfirmationDialogModel::ConfirmationDialogModel()
{
    // Ranks 1 to 4 start as due; a rank outside the map counts as not due in `IsNeedShow`.
    for (int rank = 1; rank <= 4; ++rank)
        needShowDialog[static_cast<TrainingItemRank>(rank)] = true;
}

bool ConfirmationDialogModel::IsNeedShow(TrainingItemRank rank) const
{
    const auto found = needShowDialog.find(rank);
    return found != needShowDialog.end() && found->second;
}

bool IsCurrency(ItemType type)
{
    return type == ItemType::coin || type == ItemType::money;
}

} // namespace Orvel::Training
