#pragma once

#include "masterdata/item_rules.h"

namespace Orvel {

/// Warns before the player gets an exclusive piece that none of their members can wear yet. Each check is true when the
/// caller may go on. Otherwise it goes on only when the confirmation comes back with its primary button.
namespace EquipmentUtility {

/// The `ViewName` of the confirmation's message box.
inline constexpr std::string_view ConfirmationViewName = "EquipmentExclusiveConfirmationDialog";

bool CheckEquipmentExclusive(ItemType itemType, int itemId);
bool CheckEquipmentExclusive(int equipmentId, bool isOpenConfirmDialog);
/// One usable fragment among them is enough.
bool CheckEquipmentExclusiveForItems(const std::vector<ItemPair>& items);
void OpenEquipmentExclusiveConfirmationDialog();

} // namespace EquipmentUtility

} // namespace Orvel
