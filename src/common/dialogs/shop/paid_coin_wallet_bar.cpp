/*
 * Publishes the wallet bar's state: paid coins as the only item without the background image when
 * active, no items when not.
 */
#include "common/dialogs/shop/paid_coin_wallet_bar.h"

#include "engine/reactive/broker.h"
#include "masterdata/item_type.h"
#include "messages/wallet_messages.h"

namespace Orvel {

void PublishPaidCoinWalletBar(bool isActive)
{
    ActiveWalletBar bar{.IsActive = isActive, .IsEnabledBgImage = !isActive, .IsInteractableChargeButton = true};
    if (isActive)
        bar.WalletItems = {WalletItem{ItemType::paid_coin}};
    Broker::Publish(bar);
}

} // namespace Orvel
