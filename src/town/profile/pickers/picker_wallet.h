#pragma once

#include "engine/reactive/broker.h"
#include "masterdata/item_type.h"
#include "messages/wallet_messages.h"

namespace Orvel::Profile {

/// Puts the coins that a picker's purchases spend on the wallet bar, with the button that buys more.
inline void ShowPickerWallet()
{
    Broker::Publish(ActiveWalletBar{.IsActive = true,
                                    .WalletItems = {WalletItem{ItemType::coin, 0}},
                                    .IsEnabledBgImage = true,
                                    .IsInteractableChargeButton = true});
}

/// Empties the wallet bar while a picker is shown, or once it is gone.
inline void HidePickerWallet()
{
    Broker::Publish(ActiveWalletBar{.IsActive = false, .IsEnabledBgImage = true, .IsInteractableChargeButton = true});
}

} // namespace Orvel::Profile
