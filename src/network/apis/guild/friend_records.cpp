#include "network/apis/guild/friend_records.h"

#include "network/api.h"

namespace Orvel {

void FriendFriend::OnAfterDeserialize()
{
    lastLoginAt = ServerDateOrDefault(last_loggedin_at);
}

} // namespace Orvel
