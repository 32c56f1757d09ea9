#pragma once

namespace Orvel {

/// Shows the wallet bar with the paid coins' balance, which the shops price beside, or hides it.
void PublishPaidCoinWalletBar(bool isActive);

} // namespace Orvel
