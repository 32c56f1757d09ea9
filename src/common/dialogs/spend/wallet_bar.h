#pragma once

#include "engine/reactive/broker.h"
#include "messages/wallet_messages.h"

namespace Orvel {

/// Has the wallet bar show what a dialog is about to spend.
inline void ActivateWalletBar(WalletItem item, bool isEnabledBgImage = true)
{
    Broker::Publish(ActiveWalletBar{.IsActive = true, .WalletItems = {item}, .IsEnabledBgImage = isEnabledBgImage});
}

inline void DeactivateWalletBar()
{
    Broker::Publish(ActiveWalletBar{.IsActive = false, .IsEnabledBgImage = true});
}

} // namespace Orvel
