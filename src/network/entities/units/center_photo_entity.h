#pragma once

#include "base/containers/ordered_map.h"
#include "network/entity_repository.h"

#include <vector>

namespace Orvel {

struct CharacterPlayerCurrentCenterPhoto;

/// The centre photos that the player has, and the one chosen for each member.
class CenterPhotoEntity : public Entity<CenterPhotoEntity> {
public:
    CenterPhotoEntity(std::vector<int> ids, std::vector<Ref<CharacterPlayerCurrentCenterPhoto>> currentPhotos);

    const std::vector<int>& CenterPhotoIds() const { return centerPhotoIds; }
    const std::vector<Ref<CharacterPlayerCurrentCenterPhoto>>& CurrentCenterPhotos() const
    {
        return currentCenterPhotos;
    }
    /// How many the player has, by member.
    const OrderedMap<int, int>& PossessionCounts() const { return possessionCounts; }
    Ref<CharacterPlayerCurrentCenterPhoto> GetCurrentCenterPhoto(int characterId) const;

    void AddCenterPhotoId(int centerPhotoId);
    void UpdateCurrentCenterPhoto(const Ref<CharacterPlayerCurrentCenterPhoto>& photo);

private:
    void SetCenterPhotoPossessionCounts();

    std::vector<int> centerPhotoIds;
    std::vector<Ref<CharacterPlayerCurrentCenterPhoto>> currentCenterPhotos;
    OrderedMap<int, int> possessionCounts;
};

} // namespace Orvel
