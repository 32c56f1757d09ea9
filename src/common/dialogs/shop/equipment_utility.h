#pragma once

#include "engine/scene/lifetime.h"
#include "masterdata/item_rules.h"

#include <functional>

namespace Orvel {

/// Warns before the player gets an exclusive piece that none of their members can wear yet. Each check is true when the
/// caller may go on. Otherwise it goes on only when the confirmation comes back with its primary button.
namespace EquipmentUtility {

/// The `ViewName` of the confirmation's message box.
inline constexpr std::string_view ConfirmationViewName = "EquipmentExclusiveConfirmationDialog";

bool CheckEquipmentExclusive(ItemType itemType, int itemId);
bool CheckEquipmentExclusive(int equipmentId, bool isOpenConfirmDialog);
/// As those, and the confirmation that opens calls `confirmed`, while `owner` is there, when its primary button
/// closes it.
bool CheckEquipmentExclusive(ItemType itemType, int itemId, Owner owner, std::function<void()> confirmed);
bool CheckEquipmentExclusive(int equipmentId, Owner owner, std::function<void()> confirmed);
/// Runs `goOn` at once when one usable fragment is among them, or none is, and otherwise once the confirmation comes
/// back with its primary button, while `owner` lives.
void ConfirmEquipmentExclusiveForItems(const std::vector<ItemPair>& items, Owner owner, std::function<void()> goOn);
void OpenEquipmentExclusiveConfirmationDialog();
void OpenEquipmentExclusiveConfirmationDialog(Owner owner, std::function<void()> confirmed);

} // namespace EquipmentUtility

} // namespace Orvel
