#pragma once

#include "tools/standin/handler.h"

namespace Orvel::StandIn {

/// The news that she has opened lose their "new" mark in every answer that lists them: the lists of each tag, a page
/// of one, and the banners. What she has read is kept in her notes, so across a restart.
void MarkReadAnnouncements(Call& call, JsonValue& answer);

} // namespace Orvel::StandIn
