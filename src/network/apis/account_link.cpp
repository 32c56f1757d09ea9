#include "network/apis/account_link.h"

#include "base/text.h"
#include "core/app_service.h"
#include "core/stored_settings_keys.h"
#include "engine/storage/stored_settings.h"
#include "network/endpoint.h"

namespace Orvel {

REGISTER_ENDPOINT(IdpwRegisterRequest);
REGISTER_ENDPOINT(IdpwConnectRequest);
REGISTER_ENDPOINT(IdpwConnectListRequest);
REGISTER_ENDPOINT(IdpwAddDeviceRequest);

namespace {

// TODO(entities): call PlayerEntity::PlayerShortId instead.
std::string PlayerShortId()
{
    return StoredSettings::GetString(Environment::Current.Name + std::string(StoredSettingsKeys::PlayerShortId));
}

std::string DeviceId()
{
    return AppService::GetDeviceId().value_or("");
}

std::string SecretKey()
{
    return AppService::GetSecretKey().value_or("");
}

} // namespace

IdpwRegisterRequest::IdpwRegisterRequest(std::string userSecret)
    : user_id(PlayerShortId()), user_secret(std::move(userSecret))
{
}

IdpwConnectRequest::IdpwConnectRequest(std::string userSecret)
    : device_id(DeviceId()), secret_key(SecretKey()), connect_info{PlayerShortId(), std::move(userSecret)}
{
}

IdpwConnectListRequest::IdpwConnectListRequest() : device_id(DeviceId()), secret_key(SecretKey()) {}

IdpwAddDeviceRequest::IdpwAddDeviceRequest(std::string userId, std::string userSecret)
    : secret_key(SecretKey()), connect_info{std::move(userId), std::move(userSecret)}
{
}

bool IdpwConnectListResponse::IsPasswordRegistered() const
{
    return std::any_of(connects.begin(), connects.end(),
                       [](const ConnectInfo& connect) { return ContainsText(connect.platform, "idpw"); });
}

} // namespace Orvel
