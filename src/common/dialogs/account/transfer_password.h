#pragma once

namespace Orvel::TransferPassword {

/// The shortest password with which an account can be moved to another device, in UTF-16 units.
constexpr int MinWordCount = 8;

} // namespace Orvel::TransferPassword
