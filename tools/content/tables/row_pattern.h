#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Orvel {

/// The lines that one line stands for. "for n in 1..3: item_{n * 10:3}" gives "item_010", "item_020" and "item_030"; a
/// line with no "for" stands for itself. Throws `ContentError`.
std::vector<std::string> ExpandRowPattern(std::string_view line);

} // namespace Orvel
