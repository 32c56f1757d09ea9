/*
 * Holds the one active configuration and passes credential calls to its account manager under its
 * environment's name. `Initialize` picks an environment and hands over to `SetConfiguration`,
 * which also refreshes the copy in `Environment::Current`.
 */
#include "core/settings/app_service.h"

#include "core/settings/account_manager.h"
#include "engine/scene/engine.h"

namespace Orvel {
namespace {

Configuration active;
bool initialized = false;

const ShutdownHook forgetAppService([] {
    active = {};
    initialized = false;
    Environment::Current = {};
});

} // namespace

ConfigurationBuilder& ConfigurationBuilder::SetApplicationName(std::string value)
{
    name = std::move(value);
    return *this;
}

ConfigurationBuilder& ConfigurationBuilder::AddEnvironment(const std::string& label, Environment env)
{
    envCollection.Add(label, std::move(env));
    return *this;
}

Configuration::Configuration(const Builder& builder, std::string envName, Environment env)
    : AppName(builder.name),
      AppVersion(builder.version),
      EnvName(std::move(envName)),
      Env(std::move(env)),
      accountManager(QethAccountManager::Create(builder.accountManager))
{
}

bool AppService::Initialized()
{
    return initialized;
}

const Configuration& AppService::Configuration()
{
    return active;
}

void AppService::Initialize(const ConfigurationBuilder& builder, const std::optional<std::string>& specifiedEnv)
{
    const std::string name = specifiedEnv ? *specifiedEnv : builder.envCollection.Keys().at(0);
    // The lookup comes before any change, so an unknown name throws and leaves the active
    // configuration in place.
    SetConfiguration({builder, name, builder.envCollection.At(name)});
}

void AppService::SetConfiguration(Orvel::Configuration conf)
{
    active = std::move(conf);
    // This is a copy: a host edited in `Environment::Current` does not reach `active.Env`, and is
    // lost at the next call.
    Environment::Current = active.Env;
    initialized = true;
}

void AppService::Reset()
{
    if (!active.accountManager)
        return;
    active.accountManager->Reset();
    // Passed by value, so `active` is copied before it is assigned to. This also puts
    // `Environment::Current` back to the configured hosts.
    SetConfiguration(active);
}

std::optional<std::string> AppService::GetSecretKey()
{
    // A default configuration has an empty name and no account manager, so this test has to come
    // before the manager is used.
    if (active.EnvName.empty())
        return std::nullopt;
    return active.accountManager->GetSecretKey(active.EnvName);
}

std::optional<std::string> AppService::GetDeviceId()
{
    if (active.EnvName.empty())
        return std::nullopt;
    return active.accountManager->GetDeviceId(active.EnvName);
}

void AppService::SetRegisterDeviceId(const std::string& deviceId)
{
    if (!active.EnvName.empty())
        active.accountManager->SetDeviceId(active.EnvName, deviceId);
}

void AppService::DeleteKeys()
{
    if (!active.EnvName.empty())
        active.accountManager->Remove(active.EnvName);
}

} // namespace Orvel
