/*
 * Fills in who is asking while a request is being built: the device's id and secret key come from
 * the app's settings and the short id from the player entity. A request therefore keeps the values
 * of that moment, and one built earlier doesn't follow later changes.
 */
#include "network/apis/account_link.h"

#include "base/text/text.h"
#include "core/settings/app_service.h"
#include "network/endpoint.h"
#include "network/entities/player/player_entity.h"

namespace Orvel {

REGISTER_ENDPOINT(IdpwRegisterRequest);
REGISTER_ENDPOINT(IdpwConnectRequest);
REGISTER_ENDPOINT(IdpwConnectListRequest);
REGISTER_ENDPOINT(IdpwAddDeviceRequest);

namespace {

// A value that isn't stored becomes empty text, so building a request needs no check by the
// caller. `SecretKey` does the same.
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
    : user_id(PlayerEntity::PlayerShortId()), user_secret(std::move(userSecret))
{
}

IdpwConnectRequest::IdpwConnectRequest(std::string userSecret)
    : device_id(DeviceId()), secret_key(SecretKey()), connect_info{PlayerEntity::PlayerShortId(), std::move(userSecret)}
{
}

IdpwConnectListRequest::IdpwConnectListRequest() : device_id(DeviceId()), secret_key(SecretKey()) {}

// The id comes from the caller, unlike in the other requests here, because the account to join
// need not be the one this device holds.
IdpwAddDeviceRequest::IdpwAddDeviceRequest(std::string userId, std::string userSecret)
    : secret_key(SecretKey()), connect_info{std::move(userId), std::move(userSecret)}
{
}

bool IdpwConnectListResponse::IsPasswordRegistered() const
{
    // False for an empty list. Links to other platforms may stand beside the password's, so each
    // is looked at until one matches.
    return std::any_of(connects.begin(), connects.end(),
                       [](const ConnectInfo& connect) { return ContainsText(connect.platform, "idpw"); });
}

} // namespace Orvel
