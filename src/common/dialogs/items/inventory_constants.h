#pragma once

namespace Orvel::InventoryConstants {

/// The most boxes that one request opens.
constexpr int OpenBoxMax = 100;

} // namespace Orvel::InventoryConstants
