#pragma once

#include <filesystem>

namespace Orvel {

/// Turns the sources in `assets` into the built-in resources and the served content under `output`, doing only what
/// changes since the last build call for. False when nothing had changed. Throws `ContentError` or `LayoutError`.
bool BuildContent(const std::filesystem::path& assets, const std::filesystem::path& output,
                  const std::filesystem::path& cacheDirectory);

} // namespace Orvel
