#include "network/entities/units/player_avatar_entity.h"

#include "base/containers/collections.h"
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

void PlayerAvatarEntity::Clear()
{
    for (const SubUnitAvatarData& row : Table<SubUnitAvatarData>())
        row.Clear();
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
        const Row<SubUnitAvatarData> row = Table<SubUnitAvatarData>().FirstOrDefaultWithErrorLog(avatarId);
        if (row && (characterId == UnitAvatar::EmptyCharacterId || row->WearableUnit()->CharacterId == characterId))
            Append(avatarIds, row->GetPreviousOrFollowingAvatarIds(true));
    }
    return Distinct(avatarIds);
}

void PlayerAvatarEntity::Update(const Ref<UnitPlayerAvatar>& avatar)
{
    if (const Row<SubUnitAvatarData> row = Table<SubUnitAvatarData>().FirstOrDefaultWithErrorLog(avatar->avatar_id))
        row->Clear();
    subUnitAvatars[avatar->avatar_id] = avatar;
}

void PlayerAvatarEntity::UpdateSubUnitAvatarFragment(int avatarId, int quantity)
{
    if (!GetSubUnitAvatar(avatarId)) {
        const auto avatar = New<UnitPlayerAvatar>();
        avatar->avatar_id = avatarId;
        subUnitAvatars.Add(avatarId, avatar);
        if (const Row<SubUnitAvatarData> row = Table<SubUnitAvatarData>().FirstOrDefault(avatarId))
            row->Clear();
    }
    GetSubUnitAvatar(avatarId)->fragment = quantity;
    Broker::Publish(UpdateAvatarFragmentMessage{});
    SendOpenEffectMessageIfNeeded(avatarId);
}

void PlayerAvatarEntity::SendOpenEffectMessageIfNeeded(int avatarId) const
{
    const Row<SubUnitAvatarData> row = Table<SubUnitAvatarData>().FirstOrDefault(avatarId);
    if (row && row->IsOpenable())
        Broker::Publish(OpenUnitAvatarEnqueueMessage{avatarId});
}

} // namespace Orvel
