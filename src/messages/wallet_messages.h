#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace Orvel {

enum class ItemType : int32_t;

/// One amount for the wallet bar to show.
struct WalletItem {
    Orvel::ItemType ItemType{};
    /// 0 for a currency.
    int Id = 0;
};

/// Shows the wallet bar with these items, or hides its contents.
struct ActiveWalletBar {
    bool IsActive = false;
    std::vector<WalletItem> WalletItems;
    /// Counts only with `IsActive`.
    bool IsEnabledBgImage = false;
    bool IsInteractableChargeButton = false;
    /// Offers the commercial-transactions notice, if one of the items calls for it.
    bool IsSpecialCommercialCode = false;
    std::vector<std::pair<ItemType, int>> Types;
};

/// Makes the bar transparent and deaf to touches, or brings it back.
struct HideWalletBar {
    bool IsHide = false;
};

/// The menu's wallet has come out (at home, or with the menu open over a screen) or gone away.
struct GlobalMenuWalletShown {
    bool IsShown = false;
};

struct UpdateWalletPartsChargeButtonMessage {
    bool IsForceDisable = false;
};

/// On the town's broker: the wallet bar asks for the legal notice of the shops.
struct OpenSpecialCommercialTransactionMessage {
    bool IsFrontTopCanvas = false;
    bool IsHideWalletBar = false;
};

} // namespace Orvel
