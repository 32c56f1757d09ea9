/*
 * Reads the version and the data directory from configuration keys that have defaults, and passes
 * web addresses to the platform's browser. The browser's verdict comes back through a callback,
 * which logs a failure and publishes a message about it.
 */
#include "engine/services/application.h"

#include "base/io/url.h"
#include "base/log.h"
#include "engine/reactive/broker.h"
#include "engine/services/config_file.h"
#include "engine/services/platform.h"

namespace Orvel {
namespace {

namespace fs = std::filesystem;

const ConfigKey<std::string> VersionKey("app_version", "1.0.0");
const ConfigKey<fs::path> DataDirectoryKey("data_directory", fs::path());

fs::path DefaultDataDirectory()
{
    // A variable that is set but empty counts as unset, so the search goes on to HOME.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return fs::path(data) / "orvel";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local/share/orvel";
    throw ConfigError("The configuration key \"data_directory\" is needed when there is no home directory.");
}

} // namespace

std::string Application::Version()
{
    return VersionKey.Get();
}

fs::path Application::DataDirectory()
{
    fs::path directory = DataDirectoryKey.Get();
    if (directory.empty())
        directory = DefaultDataDirectory();
    // The call returns true only when it has made the directory, so one that was already there
    // keeps its permissions.
    if (fs::create_directories(directory))
        fs::permissions(directory, fs::perms::owner_all);
    return directory;
}

void Application::OpenUrl(std::string_view url)
{
    if (IsWebUrl(url))
        Platform::Current().browser->Open(
            std::string(url), Forever,
            [address = std::string(url.substr(0, url.find('?')))](const std::optional<std::string>& error) {
                if (!error)
                    return;
                LogWarning("{0}: {1}", *error, address);
                Broker::Publish(PageNotShownMessage{.Address = address});
            });
    else
        LogError("Refused to open an address that is not http or https: {}", url.substr(0, url.find('?')));
}

} // namespace Orvel
