#pragma once

#include <cstddef>

namespace Orvel::Detail {

/// The longest that the searches' table of what each test answered for each class of component grows: 8,192 pairs in
/// 384 KB, about what the screens of a session's first ten minutes bring.
constexpr size_t MaxRememberedTests = 16384;

/// How long that table is now.
size_t RememberedTestSlots();

} // namespace Orvel::Detail
