#pragma once

#include <string>
#include <string_view>

namespace Orvel::CommonBgMovie {

/// The movie that loops behind a view. Empty for one that has none.
std::string MovieOf(std::string_view viewName);

} // namespace Orvel::CommonBgMovie
