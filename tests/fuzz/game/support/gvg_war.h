#pragma once

#include "base/ref.h"

#include <string_view>

namespace Orvel {

class GvgEntity;
class Seeds;

/// The sample player in a guild war of two guilds, whose map has seven sites.
Ref<GvgEntity> StartWar();

/// Parses one message of the realtime server and hands it to the war as the session does: the first byte picks the
/// message's type, the rest is its encoding. Bytes that are no such message are dropped. Throws what the war throws.
void DeliverToWar(GvgEntity& war, std::string_view bytes);

/// A described war, a site's teams, a chat line, a long chat history, and every type of message empty.
void AddWarSeeds(Seeds& seeds);

} // namespace Orvel
