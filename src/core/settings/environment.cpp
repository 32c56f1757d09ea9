/*
 * Builds the review and production environments from the configuration file, and derives addresses
 * and storage keys from them. `AddEnvironments` offers them to a builder, and `AppService` copies
 * the chosen one into `Current`, which the player id functions read.
 */
#include "core/settings/environment.h"

#include "base/text/text.h"
#include "core/settings/app_service.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/services/config_file.h"
#include "engine/storage/stored_settings.h"

namespace Orvel {
namespace {

const ConfigKey<std::string> ReviewAppSrvHost("review.api_host");
const ConfigKey<std::string> ReviewDlcSrvHost("review.content_host");
const ConfigKey<std::string> ProductionAppSrvHost("production.api_host");
const ConfigKey<std::string> ProductionDlcSrvHost("production.content_host");
const ConfigKey<std::string> ProductionLogModuleUrl("log_collector_url");
const ConfigKey<std::string> StorePage("store_url");
const ConfigKey<std::string> ContactPage("contact_url");
const ConfigKey<std::string> WebSite("web_site_url");

Environment Deployed(EnvironmentType type, std::string shortName, std::string appSrvHost, std::string dlcSrvHost)
{
    Environment environment(type);
    environment.ShortName = std::move(shortName);
    environment.AppSrvHost = std::move(appSrvHost);
    environment.DlcSrvHost = std::move(dlcSrvHost);
    // Both environments send their logs to the same address.
    environment.LogModuleUrl = ProductionLogModuleUrl.Get();
    return environment;
}

} // namespace

Environment Environment::Current;

Environment::Environment(EnvironmentType type)
    : Initialized(true),
      EnvType(type),
      Name(ToLower(ToString(type))),
      Protocol("https:"),
      ClientErrorApi("/api/client/errors"),
      UsingLaunchFileOrApiMode(true)
{
}

std::vector<Environment> Environment::Table()
{
    return {
        Deployed(EnvironmentType::Review, "-r", ReviewAppSrvHost.Get(), ReviewDlcSrvHost.Get()),
        Deployed(EnvironmentType::Production, "", ProductionAppSrvHost.Get(), ProductionDlcSrvHost.Get()),
    };
}

void Environment::AddEnvironments(ConfigurationBuilder& builder)
{
    for (const Environment& environment : Table())
        builder.AddEnvironment(environment.FullName(), environment);
}

std::string Environment::DlcSrvUrl() const
{
    // A local environment fetches content over https whatever its `Protocol` says. The result ends
    // in a slash, unlike that of `AppSrvUrl`.
    return (IsLocal() ? "https:" : Protocol) + "//" + DlcSrvHost + "/";
}

std::string Environment::StoreUrl()
{
    return StorePage.Get();
}

std::string Environment::ContactUrl()
{
    return ContactPage.Get();
}

std::string Environment::RealRewardBaseUrl()
{
    return WebSite.Get();
}

std::string Environment::RealRewardUrl()
{
    return RealRewardBaseUrl() + "/reg/tamquo-real{0}/?uid={1}&wid={2}&uk={3}";
}

std::string Environment::CampaignWinnerUrl()
{
    // Here {0} follows the base directly, where `RealRewardUrl` puts a slash of its own, so a path
    // given for {0} has to begin with one.
    return RealRewardBaseUrl() + "{0}/?uid={1}&wid={2}&uk={3}";
}

void Environment::EditServerHost(std::string_view host)
{
    if (!host.empty())
        AppSrvHost = host;
}

std::string StoredPlayerId()
{
    // The name in front keeps the ids of review and production apart on one device.
    // `StorePlayerId` must build the same key.
    return StoredSettings::GetString(Environment::Current.Name + std::string(StoredSettingsKeys::PlayerId));
}

void StorePlayerId(std::string_view playerId)
{
    StoredSettings::SetString(Environment::Current.Name + std::string(StoredSettingsKeys::PlayerId), playerId);
}

} // namespace Orvel
