#pragma once

#include "base/enum.h"

#include <string>
#include <string_view>
#include <vector>

namespace Orvel {

class ConfigurationBuilder;

NAMED_ENUM(EnvironmentType, None, Local, DevelopDefault, Develop, Feature1, Feature2, Feature3, Feature4, Feature5,
           Feature6, Feature7, Feature8, Feature9, Feature10, Feature11, Staging, Review, Production);

/// One set of servers that the client can talk to.
struct Environment {
    Environment() = default;
    explicit Environment(EnvironmentType type);

    /// The active one. It is empty until `AppService` has a configuration.
    static Environment Current;

    /// Review, then production, with the hosts of the configuration file.
    static std::vector<Environment> Table();
    static void AddEnvironments(ConfigurationBuilder& builder);

    bool Initialized = false;
    EnvironmentType EnvType = EnvironmentType::None;
    std::string Name;
    /// Ends the stored-settings keys that belong to this environment.
    std::string ShortName;
    std::string Suffix;
    /// With its colon.
    std::string Protocol;
    /// Begins with `Name` and "-app". A host may carry a port.
    std::string AppSrvHost;
    std::string DlcSrvHost;
    std::string NativeBaseUrl;
    std::string LogModuleUrl;
    std::string ClientErrorApi;
    bool UsingCryptedEncoding = false;
    /// The content version comes from the API server.
    bool UsingLaunchFileOrApiMode = false;

    static constexpr const char* AppSrvPort = ":8000";
    static constexpr const char* StorePlatform = "googleplay";
    static constexpr const char* DeviceOs = "android";

    bool IsLocal() const { return EnvType == EnvironmentType::Local; }
    bool IsProduction() const { return EnvType == EnvironmentType::Production; }
    std::string FullName() const { return Name + Suffix; }
    std::string AppSrvUrl() const { return Protocol + "//" + AppSrvHost; }
    std::string DlcSrvUrl() const;

    static std::string StoreUrl();
    /// Ends in a query key, whose value the caller appends.
    static std::string ContactUrl();
    static std::string RealRewardBaseUrl();
    /// These two are patterns for `Format`.
    static std::string RealRewardUrl();
    static std::string CampaignWinnerUrl();

    /// An empty host changes nothing.
    void EditServerHost(std::string_view host);
};

/// The player's id in the current environment, as the device keeps it. Empty before the first sign-up.
std::string StoredPlayerId();
void StorePlayerId(std::string_view playerId);

} // namespace Orvel
