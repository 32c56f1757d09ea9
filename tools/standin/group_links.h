#pragma once

#include "tools/standin/handler.h"

namespace Orvel::StandIn {

/// The guild's boards of group links, a document that the links' pages and their draw share.
constexpr std::string_view GroupLinkBoardsPath = "shared/guild/group_links";

/// Whether the player may ask the guild for fragments now. A wait that has run out opens the next request, and the
/// guild's page then says so.
bool IsFragmentRequestable(Call& call);

/// The requests for fragments that her guild's page tells as new: those of the members of the guild that she is in.
JsonValue OpenFragmentRequestIds(Call& call);

} // namespace Orvel::StandIn
