#pragma once

#include <string_view>

namespace Orvel {

/// Starts the application's services once, against the stand-in's settings, with a data folder of that name beside
/// the program, for benchmarks of what keeps its choices in the stored settings.
void InitializeBenchApp(std::string_view dataFolder);

} // namespace Orvel
