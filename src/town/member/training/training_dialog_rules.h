#pragma once

#include "base/enum.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "masterdata/item_type.h"
#include "town/member/training/training_constants.h"

#include <map>
#include <vector>

namespace Orvel::Training {

/// Choosing what to train, running an auto or quick run, or deciding whether to keep what a step gave.
NAMED_ENUM(TrainingState, Select = 0, Auto, Save);

/// The dialog's buttons in each state: start or close while choosing, and discard, keep or stop once trained.
const std::vector<ButtonType>& ActiveDialogButtons(TrainingState state);

/// Which spend and auto confirmations are still due, per rank, while the dialog stays open: each is asked once, and
/// again after the player has chosen another item of that rank.
class ConfirmationDialogModel {
public:
    ConfirmationDialogModel();
    bool IsNeedShow(TrainingItemRank rank) const;
    void ShowConfirmationDialog(TrainingItemRank rank) { needShowDialog[rank] = false; }
    void ResetConfirmationDialog(TrainingItemRank rank) { needShowDialog[rank] = true; }

private:
    std::map<TrainingItemRank, bool> needShowDialog;
};

/// Paid from the wallet rather than from the member's own training items.
bool IsCurrency(ItemType type);

} // namespace Orvel::Training
