#pragma once

#include "common/dialogs/items/inventory_constants.h"
#include "town/inventory/inventory_properties.h"

#include <string>

namespace Orvel::Inventory {

/// The three tabs of fragments that stand in for missing member and memoria fragments.
constexpr bool IsRainbowFragmentTab(InventoryTabType tab)
{
    return static_cast<unsigned>(ToInt(tab) - 4) < 3u;
}

struct Constants {
    static constexpr int RemakeSelectableCount = 10;
    static constexpr int OpenBoxMax = InventoryConstants::OpenBoxMax;
    /// The rainbow fragments' member filter that stands for every member.
    static constexpr int CharacterNotSelected = 0;
};

/// The name under which the sort and filter store keeps a tab's filter: the dialog's own name, blank included, then
/// the tab's.
std::string FilterKey(InventoryTabType tab);

/// A list became the shown tab.
struct InventoryTabChangedMessage {
    InventoryTabType TabType{};
};

/// A list applied its stored filter anew.
struct InventoryFilterUpdateMessage {};

/// How many entries a list shows, and what to say when it shows none.
struct InventoryUpdatedAlertMessage {
    int Count = 0;
    std::string TitleKey;
    std::string MessageKey;
    InventoryTabType TabType{};
};

/// The rainbow fragments' icon strip reads the player's holdings anew for the tab.
struct UpdateRainbowFragmentIconListMessage {
    InventoryTabType TabType{};
};

/// The avatar tab's member filter; `Constants::CharacterNotSelected` for all members.
struct RainbowFragmentTabFilterMessage {
    int SelectCharacterId = 0;
};

} // namespace Orvel::Inventory
