#include "network/apis/guild/friend.h"

#include "network/endpoint.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/player/produce_entity.h"

namespace Orvel {

REGISTER_ENDPOINT(FriendListRequest);
REGISTER_ENDPOINT(FriendRequestListRequest);
REGISTER_ENDPOINT(FriendRequestedListRequest);
REGISTER_ENDPOINT(FriendBlockListRequest);
REGISTER_ENDPOINT(FriendSearchRequest);
REGISTER_ENDPOINT(FriendRequestRequest);
REGISTER_ENDPOINT(FriendRequestCancelRequest);
REGISTER_ENDPOINT(FriendRequestAcceptRequest);
REGISTER_ENDPOINT(FriendRequestRejectRequest);
REGISTER_ENDPOINT(FriendRemoveRequest);
REGISTER_ENDPOINT(FriendBlockRequest);
REGISTER_ENDPOINT(FriendUnblockRequest);

void FriendRequestAcceptResponse::OnAfterDeserialize()
{
    ToInstantMissionEntity(achieved_missions);
    EntityRepository::Get<ProduceEntity>()->AddFriend(friend_);
}

void FriendRemoveResponse::OnAfterDeserialize()
{
    EntityRepository::Get<ProduceEntity>()->RemoveFriend(target_player_id, target_player_world_id);
}

void FriendBlockResponse::OnAfterDeserialize()
{
    EntityRepository::Get<PlayerEntity>()->AddBlockPlayer(target_player_id, target_player_world_id);
    EntityRepository::Get<ProduceEntity>()->RemoveFriend(target_player_id, target_player_world_id);
}

void FriendUnblockResponse::OnAfterDeserialize()
{
    EntityRepository::Get<PlayerEntity>()->UnblockPlayer(target_player_id, target_player_world_id);
    if (friend_->IsFriend())
        EntityRepository::Get<ProduceEntity>()->AddFriend(friend_);
}

} // namespace Orvel
