#pragma once

#include "base/containers/ordered_map.h"
#include "masterdata/units/avatar.h"
#include "network/entity_repository.h"

#include <vector>

namespace Orvel {

struct UnitPlayerAvatar;

/// The sub-unit avatars that the player has, or has fragments of.
class PlayerAvatarEntity : public Entity<PlayerAvatarEntity> {
public:
    explicit PlayerAvatarEntity(const std::vector<Ref<UnitPlayerAvatar>>& avatars);

    Ref<UnitPlayerAvatar> GetSubUnitAvatar(int avatarId) const { return subUnitAvatars.GetOrDefault(avatarId); }
    int GetFragmentPossession(int avatarId) const;

    /// The open avatars of one member, or of all for 0, with the avatars that come before them.
    std::vector<int> GetPreviousAvatarIdsFromHasAvatars(int characterId) const;

    void Update(const Ref<UnitPlayerAvatar>& avatar);
    void UpdateSubUnitAvatarFragment(int avatarId, int quantity);
    /// Announces an avatar that can be opened now.
    void SendOpenEffectMessageIfNeeded(int avatarId) const;

private:
    OrderedMap<int, Ref<UnitPlayerAvatar>> subUnitAvatars;
};

/// The player's record of the avatar, or none, as the entity has it now.
Ref<UnitPlayerAvatar> PlayerAvatarOf(const SubUnitAvatarData& avatar);
/// The fragments of the avatar that the player holds.
int HeldFragment(const SubUnitAvatarData& avatar);
bool IsOpen(const SubUnitAvatarData& avatar);
/// It is closed, and the player has exactly the fragments that it takes.
bool IsOpenable(const SubUnitAvatarData& avatar);
/// Whether `other` should stand for the sub unit in place of `avatar`. Of two avatars that is the earlier, unless it
/// cannot be opened now while the later is open or can be.
bool IsReplaceableBy(const SubUnitAvatarData& avatar, const Row<SubUnitAvatarData>& other);

} // namespace Orvel
