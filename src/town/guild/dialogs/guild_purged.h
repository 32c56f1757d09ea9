#pragma once

#include "base/ref.h"
#include "view/view_director.h"

#include <string_view>

namespace Orvel {

class Properties;

namespace Guild {

/// The tag of the message box that tells the player she is in no guild any more.
inline constexpr std::string_view GuildPurgedView = "GuildPurgedView";

/// The player turned out to be in no guild: forgets the guild and says so in a box tagged `GuildPurgedView`, whose
/// closing the caller hears on the push.
PushedView ShowGuildPurged(std::string_view titleKey, std::string_view messageKey);

/// Back to the guild top with that result, or, when it is not below, out of this view alone.
void PopToGuildTop(Ref<Properties> result);

} // namespace Guild
} // namespace Orvel
