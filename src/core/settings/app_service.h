#pragma once

#include "base/containers/ordered_map.h"
#include "base/ref.h"
#include "core/settings/environment.h"

#include <optional>
#include <string>

namespace Orvel {

class IAccountManager;

/// Gathers the environments that a `Configuration` is chosen from.
class ConfigurationBuilder {
public:
    ConfigurationBuilder& SetApplicationName(std::string value);
    /// Throws `std::invalid_argument` for a label that is taken.
    ConfigurationBuilder& AddEnvironment(const std::string& label, Environment env);

    OrderedMap<std::string, Environment> envCollection;
    std::string name;
    std::string version;
    /// When empty, the credential files are used.
    Ref<IAccountManager> accountManager;
};

/// The application, the environment that it runs against, and the keeper of its credentials there.
struct Configuration {
    using Builder = ConfigurationBuilder;

    Configuration() = default;
    Configuration(const Builder& builder, std::string envName, Environment env);

    std::string AppName;
    std::string AppVersion;
    std::string EnvName;
    Environment Env;
    Ref<IAccountManager> accountManager;
};

/// The owner of the active configuration. Until there is one, the credentials are absent and cannot be changed.
namespace AppService {

bool Initialized();
const Orvel::Configuration& Configuration();

/// Takes the builder's first environment unless one is named. Throws `std::out_of_range` for one that it lacks.
void Initialize(const ConfigurationBuilder& builder, const std::optional<std::string>& specifiedEnv = {});
void SetConfiguration(Orvel::Configuration conf);
/// Has the credentials read from their files again.
void Reset();

std::optional<std::string> GetSecretKey();
std::optional<std::string> GetDeviceId();
void SetRegisterDeviceId(const std::string& deviceId);
/// Those of the active environment only.
void DeleteKeys();

} // namespace AppService

} // namespace Orvel
