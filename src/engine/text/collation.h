#pragma once

#include <string_view>

namespace Orvel {

/// Compares texts as a dictionary orders them, whatever the device's language: letters first, then accents, then case,
/// with both kinds of kana in syllabary order. Negative when `a` comes first.
int CompareCollated(std::string_view a, std::string_view b);

} // namespace Orvel
