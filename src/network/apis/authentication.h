/*
 * Describes how a device signs in. Registering sends a secret key and answers with a device id;
 * the same key and that id together then ask for an access token. The key must therefore be kept
 * after registering, since the answer doesn't repeat it.
 */
#pragma once

#include "network/api.h"

namespace Orvel {

struct RegisterResponse : ApiResponse {
    std::string device_id;
    FIELDS(device_id)
};

/// Introduces a device to the server, once.
struct RegisterRequest : ApiRequest<RegisterResponse> {
    static constexpr std::string_view Path = "/ruz/register";
    std::string secret_key;
    FIELDS(secret_key)

    explicit RegisterRequest(std::string secretKey = {}) : secret_key(std::move(secretKey)) {}
};

struct AccessTokenResponse : ApiResponse {
    std::string access_token;
    int expires_in = 0;
    FIELDS(access_token, expires_in)
};

struct AccessTokenRequest : ApiRequest<AccessTokenResponse> {
    static constexpr std::string_view Path = "/ruz/access_token";
    std::string secret_key;
    std::string device_id;
    FIELDS(secret_key, device_id)

    AccessTokenRequest() = default;
    // Both parameters are strings, so swapping them still compiles; the key comes first.
    AccessTokenRequest(std::string secretKey, std::string deviceId)
        : secret_key(std::move(secretKey)), device_id(std::move(deviceId))
    {
    }
};

struct AccessTokenVerifyResponse : ApiResponse {};

// Declares no fields, so the token isn't something that a caller sets here.
struct AccessTokenVerifyRequest : ApiRequest<AccessTokenVerifyResponse> {
    static constexpr std::string_view Path = "/ruz/verify";
};

} // namespace Orvel
