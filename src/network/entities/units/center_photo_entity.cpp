/*
 * Keeps the ids of the owned center photos, the current photo of each character, and how many
 * photos are owned per character. The counts are derived from the ids, so the constructor and
 * `AddCenterPhotoId` both rebuild them.
 */
#include "network/entities/units/center_photo_entity.h"

#include "base/containers/collections.h"
#include "engine/reactive/broker.h"
#include "masterdata/tables/media/photos.h"
#include "messages/archive_messages.h"
#include "network/apis/player/appearance_records.h"

namespace Orvel {

CenterPhotoEntity::CenterPhotoEntity(std::vector<int> ids,
                                     std::vector<Ref<CharacterPlayerCurrentCenterPhoto>> currentPhotos)
    : centerPhotoIds(std::move(ids)), currentCenterPhotos(std::move(currentPhotos))
{
    SetCenterPhotoPossessionCounts();
}

Ref<CharacterPlayerCurrentCenterPhoto> CenterPhotoEntity::GetCurrentCenterPhoto(int characterId) const
{
    return FindEquals(currentCenterPhotos, &CharacterPlayerCurrentCenterPhoto::character_id, characterId);
}

void CenterPhotoEntity::AddCenterPhotoId(int centerPhotoId)
{
    // A repeated id would be counted twice for its character, so it is refused, as is 0.
    if (centerPhotoId == 0 || Contains(centerPhotoIds, centerPhotoId))
        return;
    centerPhotoIds.push_back(centerPhotoId);
    // Recounted before the message, so that receivers read the new counts.
    SetCenterPhotoPossessionCounts();
    Broker::Publish(UpdateCenterPhotoMessage{});
}

void CenterPhotoEntity::UpdateCurrentCenterPhoto(const Ref<CharacterPlayerCurrentCenterPhoto>& photo)
{
    // A held record is changed in place, so whoever shares it sees the new photo too.
    if (const auto current = GetCurrentCenterPhoto(photo->character_id))
        current->current_center_photo_id = photo->current_center_photo_id;
    else
        currentCenterPhotos.push_back(photo);
}

void CenterPhotoEntity::SetCenterPhotoPossessionCounts()
{
    // Starts from nothing, or earlier photos would be counted again. Two photos of one character
    // and one of another give 2 and 1; an id without master data is skipped.
    possessionCounts.Clear();
    for (const int id : centerPhotoIds) {
        if (const Row<CenterPhotoData> photo = Table<CenterPhotoData>().FirstOrDefault(id))
            ++possessionCounts[photo->CharacterId];
    }
}

} // namespace Orvel
