/*
 * Keeps the guild's flower stands, one per id, together with the number of enhancements left.
 * Stands from a response are merged quietly one by one and the count is stored, and only then is
 * the change published, so listeners read a complete state.
 */
#include "network/entities/guild/guild_flower_stand_entity.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "engine/reactive/broker.h"
#include "messages/guild_messages.h"
#include "network/apis/guild/flower_stand.h"
#include "network/apis/guild/guild.h"
#include "network/entities/guild/guild_entity.h"

namespace Orvel {

GuildFlowerStandEntity::GuildFlowerStandEntity(const FlowerStandOverviewResponse& response)
    : RemainingEnhanceCount(response.remaining_enhance_count),
      ResetEnhanceCountAt(ServerDateOrDefault(response.reset_enhance_count_at))
{
    for (const auto& stand : response.flower_stands)
        AddFlowerStand(stand, false);
    Broker::Publish(UpdateFlowerStandEntityMessage{});
}

Ref<FlowerStandEntity> GuildFlowerStandEntity::GetFlowerStandOrNull(int flowerStandId) const
{
    return FindEquals(flowerStands, &FlowerStandEntity::flower_stand_id, flowerStandId);
}

Ref<FlowerStandEntity> GuildFlowerStandEntity::GetFlowerStand(int flowerStandId) const
{
    // An unknown id is logged and still gives an empty result, so callers have to check it;
    // `GetFlowerStandOrNull` does the same without the log.
    const auto stand = GetFlowerStandOrNull(flowerStandId);
    if (!stand)
        LogError("No such flower stand id ({0})", flowerStandId);
    return stand;
}

std::vector<int> GuildFlowerStandEntity::GetIds() const
{
    return Select(flowerStands, &FlowerStandEntity::flower_stand_id);
}

bool GuildFlowerStandEntity::IsLevelUp() const
{
    return Any(flowerStands, &FlowerStandEntity::is_level_up);
}

bool GuildFlowerStandEntity::IsBadge() const
{
    return EntityRepository::Get<GuildEntity>()->IsGuildJoined() && (CanEnhance() || hasRemainingEnhance);
}

void GuildFlowerStandEntity::Update(const FlowerStandEnhanceResponse& response)
{
    for (const auto& stand : response.flower_stands)
        AddFlowerStand(stand, false);
    RemainingEnhanceCount = response.remaining_enhance_count;
    Broker::Publish(UpdateFlowerStandMessage{response.flower_stand});
    Broker::Publish(UpdateFlowerStandEntityMessage{});
}

void GuildFlowerStandEntity::Update(const GuildInfoResponse& response)
{
    // Only the count is taken from this response; the stands and the reset time stay as they were.
    RemainingEnhanceCount = response.flower_stand_remaining_enhance_count;
    Broker::Publish(UpdateFlowerStandEntityMessage{});
}

void GuildFlowerStandEntity::FinishLevelUp()
{
    // Clears the flag on the stored records and sends no message; a record that arrives later
    // brings its own flag.
    for (const auto& stand : flowerStands)
        stand->is_level_up = false;
}

void GuildFlowerStandEntity::AddFlowerStand(const Ref<FlowerStandEntity>& flowerStand, bool isNotifyMessage)
{
    // Positions in `GetIds` match those in `flowerStands`, so the index serves both. With ids 3,
    // 5, 8, a stand with id 5 replaces the one at index 1, and id 9 is appended.
    if (const int index = IndexOf(GetIds(), flowerStand->flower_stand_id); index >= 0)
        flowerStands[index] = flowerStand;
    else
        flowerStands.push_back(flowerStand);
    if (isNotifyMessage)
        Broker::Publish(AddFlowerStandMessage{flowerStand});
}

} // namespace Orvel
