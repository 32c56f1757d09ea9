#pragma once

#include "network/api.h"

namespace Orvel {

struct PassApiEnvironmentServerUrlResponse : ApiResponse {
    std::string app_server_url;
    std::string dlc_server_url;
    FIELDS(app_server_url, dlc_server_url)
};

/// Asks which environment and content server this version of the client is to use. It needs no token.
struct PassApiEnvironmentServerUrlRequest : ApiRequest<PassApiEnvironmentServerUrlResponse> {
    static constexpr std::string_view Path = "/pass/api/environment/server_url";
};

struct EnvironmentResponse : ApiResponse {
    std::string dlc_ver;
    std::string option;
    std::string review_app_srv_url;
    std::string review_dlc_srv_url;
    FIELDS(dlc_ver, option, review_app_srv_url, review_dlc_srv_url)
};

struct EnvironmentRequest : ApiRequest<EnvironmentResponse> {
    static constexpr std::string_view Path = "/api/environment/";
};

struct EnvironmentDlcVersionResponse : ApiResponse {
    std::string dlc_ver;
    /// The launch information, as JSON.
    std::string option;
    FIELDS(dlc_ver, option)
};

struct EnvironmentDlcVersionRequest : ApiRequest<EnvironmentDlcVersionResponse> {
    static constexpr std::string_view Path = "/api/environment/dlc_version";
};

} // namespace Orvel
