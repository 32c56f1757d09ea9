#pragma once

#include "view/properties.h"

namespace Orvel {

struct GuildDetailResponse;

/// The arguments of "TownGuildInformationDialog".
class GuildInformationProperties : public Properties {
public:
    BAG_ENTRY(Ref<GuildDetailResponse>, GuildDetail, "GuildDetailKey")
    /// Closes the dialog together with the message box about joining.
    BAG_ENTRY(bool, IsAutoCloseWhenJoined, "IsAutoCloseWhenJoinedKey")
};

/// The server says that the player already has a guild: the information dialog, or the founding of one, closes with it.
class PopGuildAlreadyJoinedProperties : public Properties {};

} // namespace Orvel
