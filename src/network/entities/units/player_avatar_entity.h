#pragma once

#include "base/containers/ordered_map.h"
#include "network/entity_repository.h"

#include <vector>

namespace Orvel {

struct UnitPlayerAvatar;

/// The sub-unit avatars that the player has, or has fragments of.
class PlayerAvatarEntity : public Entity<PlayerAvatarEntity> {
public:
    explicit PlayerAvatarEntity(const std::vector<Ref<UnitPlayerAvatar>>& avatars);

    /// Makes every avatar's master row forget what it has read from here.
    void Clear() override;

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

} // namespace Orvel
