/*
 * Fills InsertedAt of the profile records from the server's text once they are parsed, and holds
 * the rule for when a frame counts as bought.
 */
#include "network/apis/player/profile_records.h"

#include "network/api.h"

namespace Orvel {

void PlayerEmblem::OnAfterDeserialize()
{
    InsertedAt = ServerDateOrDefault(inserted_at);
}

void PlayerProfileIcon::OnAfterDeserialize()
{
    InsertedAt = ServerDateOrDefault(inserted_at);
}

void PlayerProfileIconFrame::OnAfterDeserialize()
{
    InsertedAt = ServerDateOrDefault(inserted_at);
}

void PlayerProfileFrame::OnAfterDeserialize()
{
    InsertedAt = ServerDateOrDefault(inserted_at);
}

bool PlayerProfileFrame::IsActivated() const
{
    return ProfileFrame()->Price == 0 || isActivated;
}

void PlayerProfileFrame::ActivateFrame(const PlayerProfileFrame& bought)
{
    isActivated = true;
    // The purchase's own hook must have run already, or this copies an unset date.
    InsertedAt = bought.InsertedAt;
}

} // namespace Orvel
