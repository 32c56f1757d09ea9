#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace Orvel {

/// Turns the sources in `assets` into the built-in resources and the served content under `output`, doing only what
/// changes since the last build call for. False when nothing had changed. Throws `ContentError` or `LayoutError`.
///
/// `foreignComponents` are registered in the program that builds, but are not the game's (the tests' own): a layout
/// that names one fails as if it named none, and they are no part of what the build depends on.
bool BuildContent(const std::filesystem::path& assets, const std::filesystem::path& output,
                  const std::filesystem::path& cacheDirectory, const std::set<std::string>& foreignComponents = {});

} // namespace Orvel
