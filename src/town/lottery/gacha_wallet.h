#pragma once

#include "base/ref.h"
#include "messages/wallet_messages.h"

#include <vector>

namespace Orvel::Lottery {

class DetailModelBase;

/// What the wallet strip shows for these lotteries: the item of each payment, every coin as paid coins, then the lucky
/// and discount coupons that each page offers. Each once, in the order first met.
std::vector<WalletItem> WalletItemsOf(const std::vector<Ref<DetailModelBase>>& models);

} // namespace Orvel::Lottery
