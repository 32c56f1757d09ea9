#pragma once

#include "engine/reactive/broker.h"
#include "masterdata/item_rules.h"
#include "messages/wallet_messages.h"

namespace Orvel::Shop {

/// The shop's wallet bar shows every kind of coin as the paid ones, whose balance counts them all.
inline ItemType WalletTypeOf(ItemType type)
{
    return IsCoin(type) ? ItemType::paid_coin : type;
}

inline void HideWalletBar()
{
    Broker::Publish(ActiveWalletBar{.IsEnabledBgImage = true, .IsInteractableChargeButton = true});
}

} // namespace Orvel::Shop
