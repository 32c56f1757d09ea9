/*
 * Defines the calls that tie an account to an id and password. `IdpwRegisterRequest` sets the
 * password, then `IdpwConnectRequest` links it to this device's account. On another device,
 * `IdpwAddDeviceRequest` uses the same credentials to join. `IdpwConnectListRequest` asks which
 * links exist, and its response can tell whether a password is one of them.
 */
#pragma once

#include "network/api.h"

namespace Orvel {

/// An account's id and password.
struct IdpwCredentials {
    // For linking this is the player's own short id; for joining it is the id that the caller
    // passes in.
    std::string user_id;
    std::string user_secret;
    FIELDS(user_id, user_secret)
};

struct IdpwRegisterResponse : ApiResponse {};

/// Sets a password on the player's short id.
struct IdpwRegisterRequest : ApiRequest<IdpwRegisterResponse> {
    static constexpr std::string_view Path = "/vara/idpw/v1/register";
    std::string user_id;
    std::string user_secret;
    FIELDS(user_id, user_secret)

    explicit IdpwRegisterRequest(std::string userSecret = {});
};

// Adds no data of its own, so the caller learns only that the request succeeded.
struct IdpwConnectResponse : ApiResponse {};

/// Links the password just registered to this device's account.
struct IdpwConnectRequest : ApiRequest<IdpwConnectResponse> {
    using ConnectInfo = IdpwCredentials;

    static constexpr std::string_view Path = "/vara/idpw/v1/connect";
    // The constructor fills this and `secret_key` from the app's settings; a caller gives only the
    // password.
    std::string device_id;
    std::string secret_key;
    ConnectInfo connect_info;
    FIELDS(device_id, secret_key, connect_info)

    explicit IdpwConnectRequest(std::string userSecret = {});
};

struct IdpwConnectListResponse : ApiResponse {
    struct ConnectInfo {
        std::string platform;
        std::string version;
        std::string connect_id;
        FIELDS(platform, version, connect_id)
    };

    // One entry for each link of the account, told apart by `platform`.
    std::vector<ConnectInfo> connects;
    FIELDS(connects)

    bool IsPasswordRegistered() const;
};

struct IdpwConnectListRequest : ApiRequest<IdpwConnectListResponse> {
    static constexpr std::string_view Path = "/ruz/connect/list";
    std::string device_id;
    std::string secret_key;
    FIELDS(device_id, secret_key)

    IdpwConnectListRequest();
};

struct IdpwAddDeviceResponse : ApiResponse {
    // The request sends no device id, so this is where the caller learns which one belongs to the
    // joined account.
    std::string device_id;
    std::string player_id;
    FIELDS(device_id, player_id)
};

/// Joins this device to an account that exists.
struct IdpwAddDeviceRequest : ApiRequest<IdpwAddDeviceResponse> {
    using ConnectInfo = IdpwCredentials;

    static constexpr std::string_view Path = "/vara/idpw/v1/add_device";
    std::string secret_key;
    ConnectInfo connect_info;
    FIELDS(secret_key, connect_info)

    IdpwAddDeviceRequest() = default;
    // Also reads the secret key from the app's settings, which the default constructor leaves
    // unset.
    IdpwAddDeviceRequest(std::string userId, std::string userSecret);
};

} // namespace Orvel
