/*
 * Keeps the server addresses, device details and callbacks that requests draw on in static fields,
 * and builds the address of the maintenance message from them. `SetupSession` runs `Initialize`
 * for the part that both stages share, then adds `DlcSrvUrl` and the two getters. Custom headers
 * live in a map that neither stage touches; a world message fills in one of them. A shutdown hook
 * undoes the session and clears that map.
 */
#include "network/network_supervisor.h"

#include "engine/reactive/broker.h"
#include "engine/scene/engine.h"
#include "messages/world_messages.h"

namespace Orvel {
namespace {

const ShutdownHook forgetNetworkSupervisor([] {
    // Empty functions replace the getters and the time receiver, which lets go of whatever they
    // had captured.
    NetworkSupervisor::SetupSession(false, "", "", "", "", "", {}, {}, {});
    // Has to follow `SetupSession`, which sets the flag to true.
    NetworkSupervisor::IsSetupSession = false;
    NetworkSupervisor::AddHeaderKeyValues.Clear();
});

/// The request header that carries the player's world.
constexpr std::string_view HeaderWorldIdKey = "X-VEKK-WORLDID";

/// Every request names the world that the settings hold.
struct WorldHeader {
    WorldHeader()
    {
        // A later world replaces the earlier one, because both are stored under the same key.
        Broker::Receive<WorldSetMessage>().Subscribe(lifetime, [](const WorldSetMessage& world) {
            NetworkSupervisor::SetCustomHeader(std::string(HeaderWorldIdKey), std::to_string(world.WorldId));
        });
    }

    Lifetime lifetime;
};

const WorldHeader worldHeader;

} // namespace

void NetworkSupervisor::Initialize(bool isLocal, std::string appSrvUrl, std::string appSrvPort, std::string deviceOs,
                                   std::string storePlatform, TimeReceiver responseDateTimeOffset)
{
    IsLocal = isLocal;
    AppSrvUrl = std::move(appSrvUrl);
    AppSrvPort = std::move(appSrvPort);
    DeviceOs = std::move(deviceOs);
    StorePlatform = std::move(storePlatform);
    ResponseDateTimeOffset = std::move(responseDateTimeOffset);
}

void NetworkSupervisor::SetupSession(bool isLocal, std::string appSrvUrl, std::string appSrvPort, std::string dlcSrvUrl,
                                     std::string deviceOs, std::string storePlatform, TextGetter tokenGetter,
                                     TextGetter userAgentGetter, TimeReceiver responseDateTimeOffset)
{
    Initialize(isLocal, std::move(appSrvUrl), std::move(appSrvPort), std::move(deviceOs), std::move(storePlatform),
               std::move(responseDateTimeOffset));
    DlcSrvUrl = std::move(dlcSrvUrl);
    TokenGetter = std::move(tokenGetter);
    UserAgentGetter = std::move(userAgentGetter);
    IsSetupSession = true;
}

void NetworkSupervisor::SetCustomHeader(const std::string& key, std::string value)
{
    AddHeaderKeyValues[key] = std::move(value);
}

std::string NetworkSupervisor::HostWord(std::string_view url)
{
    constexpr std::string_view SchemeEnd = "://";
    const size_t schemeEnd = url.find(SchemeEnd);
    if (schemeEnd == url.npos)
        return {};
    const std::string_view host = url.substr(schemeEnd + SchemeEnd.size());
    // A host that starts with "stage-app." gives "stage"; one without "-app" gives an empty word,
    // as does an address without "://".
    const size_t length = host.find("-app");
    return length == host.npos ? std::string() : std::string(host.substr(0, length));
}

std::string NetworkSupervisor::MaintenanceMessageFileUrl(int worldId)
{
    // World 7 gives "/world/7", while 0 and negative ids give "/all".
    const std::string scope = worldId < 1 ? "/all" : "/world/" + std::to_string(worldId);
    return DlcSrvUrl + "maintenance/" + HostWord(AppSrvUrl) + scope + "/message.json";
}

} // namespace Orvel
