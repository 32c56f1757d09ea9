/*
 * Gathers the headers of one request and writes them out through a callback. The built-in headers
 * go first, then the ones shared by the whole network layer, then the two lists that this object
 * holds. Since the last write of a name wins, that order is also the order of precedence.
 */
#include "network/custom_headers.h"

#include "base/guid.h"
#include "engine/services/application.h"
#include "network/network_supervisor.h"

namespace Orvel {

CustomHeaders::CustomHeaders()
{
    ResetRequestId();
}

void CustomHeaders::ResetRequestId()
{
    // Dispatch only reads the id, so sending again without this call repeats it.
    requestId = NewGuid(GuidFormat::Digits);
}

void CustomHeaders::SetCustomHeader(std::string key, std::string value)
{
    // Only `headers` is searched, and by exact spelling. A key that is also built in or in
    // `headersList` passes, and overrides that value in Dispatch.
    if (std::any_of(headers.begin(), headers.end(), [&](const auto& header) { return header.first == key; }))
        throw std::invalid_argument(fmt::format("The header {} is set already", key));
    headers.emplace_back(std::move(key), std::move(value));
}

void CustomHeaders::AddCustomHeaders(const HeaderList& map)
{
    headersList.insert(headersList.end(), map.begin(), map.end());
}

void CustomHeaders::Dispatch(const Setter& setter)
{
    using Network = NetworkSupervisor;

    setter("Content-Type", "application/json; charset=utf-8");
    // Not a content coding, but it is what the server expects.
    setter("Accept-Encoding", "text/plain");
    if (Network::IsSetupSession) {
        // Asked for anew at each dispatch and kept, so that AccessToken() tells which token went
        // out.
        accessToken = Network::TokenGetter ? Network::TokenGetter() : "";
        setter("Authorization", "ruz " + accessToken);
        setter("X-VEKK-USER-AGENT", Network::UserAgentGetter ? Network::UserAgentGetter() : "");
    }
    setter("X-VEKK-REQUEST-ID", requestId);
    setter("X-VEKK-DEVICE-OS", Network::DeviceOs);
    setter("X-VEKK-STORE-PLATFORM", Network::StorePlatform);
    setter("X-VEKK-APP-VER", Application::Version());

    for (const auto& [name, value] : Network::AddHeaderKeyValues)
        setter(name, value);
    for (const auto& [name, value] : headersList)
        setter(name, value);
    for (const auto& [name, value] : headers)
        setter(name, value);
}

} // namespace Orvel
