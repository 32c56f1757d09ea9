#pragma once

#include <set>
#include <span>
#include <string>

namespace Orvel {

/// `build-content ASSETS OUTPUT`, given what follows the program's name. Says on the standard error why the content
/// could not be built, and returns the exit status. `foreignComponents` are as `BuildContent` takes them.
int RunContentBuild(std::span<char* const> arguments, const std::set<std::string>& foreignComponents = {});

} // namespace Orvel
