#pragma once

#include "base/enum.h"

// The master data has a `ChatType` of its own.
namespace Orvel::Chat {

/// `Group` is the guild's chat, and `GroupFixed` its pinned messages. `Length` is not a chat.
NAMED_ENUM(ChatType, Universal = 1, World, Group, GroupFixed, Length);
NAMED_ENUM(ChatTabType, Universal = 1, World, Group);
NAMED_ENUM(SenderType, Myself = 1, Others, Information, Fixed);
NAMED_ENUM(ApiSenderType, System = 1, Player);

} // namespace Orvel::Chat
