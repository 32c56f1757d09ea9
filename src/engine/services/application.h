#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Orvel {

/// A page that the browser did not show. The address is without its query, which may hold a player's key.
struct PageNotShownMessage {
    std::string Address;
};

} // namespace Orvel

namespace Orvel::Application {

/// The configuration key "app_version".
std::string Version();

/// Where everything that outlasts a run is kept: the configuration key "data_directory", or else "orvel" in the user's
/// data directory. It is made when missing.
std::filesystem::path DataDirectory();

/// Shows a page in the browser. Anything but an http or https address is logged and refused. When no browser takes
/// the page, a `PageNotShownMessage` tells of it.
void OpenUrl(std::string_view url);

} // namespace Orvel::Application
