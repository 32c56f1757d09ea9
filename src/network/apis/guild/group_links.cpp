#include "network/apis/guild/group_links.h"

#include "engine/reactive/broker.h"
#include "messages/guild_messages.h"
#include "network/endpoint.h"
#include "network/entities/guild/group_links_entity.h"

namespace Orvel {
namespace {

void ApplyMissionsThenItems(const auto& response)
{
    ToInstantMissionEntity(response.achieved_missions);
    ToItemsUpdateEntity(response.updated_items);
}

} // namespace

REGISTER_ENDPOINT(GroupLinksEnhanceCardRequest);
REGISTER_ENDPOINT(GroupLinksGuildMemberCardListRequest);
REGISTER_ENDPOINT(GroupLinksSetMemberCardRequest);
REGISTER_ENDPOINT(GroupLinksSetMyCardRequest);
REGISTER_ENDPOINT(GroupLinksGuildMemberRequestListRequest);
REGISTER_ENDPOINT(GroupLinksDonateFragmentRequest);
REGISTER_ENDPOINT(GroupLinksRequestFragmentRequest);
REGISTER_ENDPOINT(GroupLinksRequestReceivedInfoRequest);

void GroupLinksEnhanceCardResponse::OnAfterDeserialize()
{
    ApplyMissionsThenItems(*this);
}

void GroupLinksSetMemberCardResponse::OnAfterDeserialize()
{
    const auto entity = EntityRepository::Get<GroupLinksEntity>();
    // The new card is judged against the board as it stood, with the card that it sends back: the board's tier changes
    // only when the count of its cards does.
    entity->Update(borrowing_card);
    entity->Remove(returned_borrowing_card);
    // The board has a new card whether or not another went back, and the screens over it must hear of it.
    Broker::Publish(UpdateGroupLinksEntity{});
}

void GroupLinksSetMyCardResponse::OnAfterDeserialize()
{
    EntityRepository::Get<GroupLinksEntity>()->Remove(returned_borrowing_card);
}

void GroupLinksDonateFragmentResponse::OnAfterDeserialize()
{
    ApplyMissionsThenItems(*this);
}

void GroupLinksRequestFragmentResponse::OnAfterDeserialize()
{
    EntityRepository::Get<GroupLinksEntity>()->UpdateRequestFragment(group_links_card_id, end_at, false);
    ApplyMissionsThenItems(*this);
}

void GroupLinksRequestReceivedInfoResponse::OnAfterDeserialize()
{
    ApplyMissionsThenItems(*this);
}

} // namespace Orvel
