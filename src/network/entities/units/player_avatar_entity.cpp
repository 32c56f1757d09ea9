/*
 * Keeps one record for each sub-unit avatar, replaced whole or changed in its fragment count
 * alone, and works out which avatars can be opened or should stand for their sub unit. The free
 * functions look the entity up in the repository on each call and take a missing entity or record
 * as nothing held. The entity's own announcement uses them too, so it depends on the instance that
 * is registered there.
 */
#include "network/entities/units/player_avatar_entity.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "engine/reactive/broker.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/unit.h"
#include "messages/unit_messages.h"
#include "network/apis/units/unit_records.h"

namespace Orvel {

PlayerAvatarEntity::PlayerAvatarEntity(const std::vector<Ref<UnitPlayerAvatar>>& avatars)
{
    for (const Ref<UnitPlayerAvatar>& avatar : avatars)
        Update(avatar);
}

int PlayerAvatarEntity::GetFragmentPossession(int avatarId) const
{
    const Ref<UnitPlayerAvatar> avatar = GetSubUnitAvatar(avatarId);
    return avatar ? avatar->fragment : 0;
}

std::vector<int> PlayerAvatarEntity::GetPreviousAvatarIdsFromHasAvatars(int characterId) const
{
    std::vector<int> avatarIds;
    for (const auto& [avatarId, avatar] : subUnitAvatars) {
        if (!avatar->is_open)
            continue;
        // An id that the master table lacks is logged and skipped, and the other avatars still
        // count.
        const Row<SubUnitAvatarData> row = Table<SubUnitAvatarData>().FirstOrDefaultWithErrorLog(avatarId);
        if (row && (characterId == UnitAvatar::EmptyCharacterId || row->WearableUnit()->CharacterId == characterId))
            Append(avatarIds, row->GetPreviousOrFollowingAvatarIds(true));
    }
    // Open avatars of one sub unit can share earlier ones: if the second and third are both open,
    // the first may be collected twice.
    return Distinct(avatarIds);
}

void PlayerAvatarEntity::Update(const Ref<UnitPlayerAvatar>& avatar)
{
    subUnitAvatars[avatar->avatar_id] = avatar;
}

void PlayerAvatarEntity::UpdateSubUnitAvatarFragment(int avatarId, int quantity)
{
    // Fragments can arrive for an avatar with no record, so one is added before the count is
    // written. The quantity is the new total: 30 held and 40 given make 40, not 70.
    if (!GetSubUnitAvatar(avatarId)) {
        const auto avatar = New<UnitPlayerAvatar>();
        avatar->avatar_id = avatarId;
        subUnitAvatars.Add(avatarId, avatar);
    }
    GetSubUnitAvatar(avatarId)->fragment = quantity;
    Broker::Publish(UpdateAvatarFragmentMessage{});
    // Comes after the count is written, because the check reads the fragments back.
    SendOpenEffectMessageIfNeeded(avatarId);
}

void PlayerAvatarEntity::SendOpenEffectMessageIfNeeded(int avatarId) const
{
    const Row<SubUnitAvatarData> row = Table<SubUnitAvatarData>().FirstOrDefault(avatarId);
    if (row && IsOpenable(*row))
        Broker::Publish(OpenUnitAvatarEnqueueMessage{avatarId});
}

Ref<UnitPlayerAvatar> PlayerAvatarOf(const SubUnitAvatarData& avatar)
{
    const auto avatars = EntityRepository::GetOrNull<PlayerAvatarEntity>();
    return avatars ? avatars->GetSubUnitAvatar(avatar.Id) : nullptr;
}

int HeldFragment(const SubUnitAvatarData& avatar)
{
    const Ref<UnitPlayerAvatar> record = PlayerAvatarOf(avatar);
    return record ? record->fragment : 0;
}

bool IsOpen(const SubUnitAvatarData& avatar)
{
    const Ref<UnitPlayerAvatar> record = PlayerAvatarOf(avatar);
    return record && record->is_open;
}

bool IsOpenable(const SubUnitAvatarData& avatar)
{
    // If 50 are required, 49 and 51 both answer false. An avatar that requires 0 is openable even
    // without a record.
    return !IsOpen(avatar) && HeldFragment(avatar) == avatar.RequiredFragment;
}

bool IsReplaceableBy(const SubUnitAvatarData& avatar, const Row<SubUnitAvatarData>& other)
{
    if (!other || other->WearableSubUnitId != avatar.WearableSubUnitId)
        return false;
    if (other->Index == avatar.Index) {
        LogError("Give each row of sub_unit.xlsx「サブユニットアバター」 with the same wearable_sub_unit_id({0}) an "
                 "index of its own",
                 avatar.WearableSubUnitId);
        return false;
    }

    // Both are put in index order first, so that swapping the arguments turns the answer round.
    // Say index 1 is open and index 2 openable: the later is preferred, so 2 replaces 1 and 1 does
    // not replace 2. If neither is open or openable, the earlier stays.
    const bool isOtherLater = other->Index > avatar.Index;
    const SubUnitAvatarData& earlier = isOtherLater ? avatar : *other;
    const SubUnitAvatarData& later = isOtherLater ? *other : avatar;
    const bool prefersLater = !IsOpenable(earlier) && (IsOpen(later) || IsOpenable(later));
    return prefersLater == isOtherLater;
}

} // namespace Orvel
