#pragma once

#include <string_view>

namespace Orvel {

/// Loads a pack of just these rows, written as in a `*.table` file. Every other table is empty.
void LoadMasterData(std::string_view tables);

/// Loads the sample game's pack. A table that `replacements` has rows for holds those alone.
void LoadSampleMasterData(std::string_view replacements = {});

} // namespace Orvel
