/*
 * Fills the models of the visual menu from master data rows and from the player's saved gallery
 * entries. A picked still or movie reaches a gallery slot through the content interface, so the
 * slot keeps just an item type and an id, and the thumbnail path is looked up from that pair.
 * Avatars of main and sub units come from separate tables but end in one model.
 */
#include "common/center_member/visual_menu_models.h"

#include "base/log.h"
#include "masterdata/resource_paths.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/character.h"
#include "masterdata/units/unit.h"
#include "network/apis/player/appearance_records.h"

namespace Orvel {

// PhotoType::Other belongs to the Special tab, not to OtherPhoto, which lands in the default
// branch: it logs and matches nothing.
bool PhotoUtility::IsMatchPhotoType(VisualMenuStillTabType tabType, PhotoType photoType)
{
    switch (tabType) {
    case VisualMenuStillTabType::AvatarPhoto: return photoType == PhotoType::Avatar;
    case VisualMenuStillTabType::MemoriaPhoto:
        return photoType == PhotoType::Memoria || photoType == PhotoType::SubUnitMemoria;
    case VisualMenuStillTabType::Special: return IsSpecialStillGroup(photoType);
    default: LogError("An unexpected type: {0}", ToString(tabType)); return false;
    }
}

bool PhotoUtility::IsSpecialStillGroup(PhotoType photoType)
{
    return photoType == PhotoType::Special || photoType == PhotoType::Other;
}

VisualMenuGalleryModel::VisualMenuGalleryModel(const PlayerGallery& entry)
    : ItemType(entry.ItemType()), ItemId(entry.id), IsEmpty(false)
{
}

void VisualMenuGalleryModel::Setup(const IVisualMenuContentModel& content)
{
    // Clearing IsEmpty is what makes the type and id count again after SetEmpty, which leaves the
    // old ones in place.
    ItemType = content.ItemType();
    ItemId = content.Id();
    IsEmpty = false;
}

std::string VisualThumbnailPath(ItemType itemType, int id)
{
    if (itemType == ItemType::movie) {
        if (const auto movie = Table<MovieData>().FirstOrDefaultWithErrorLog(id))
            return ResourcePaths::Format(PathType::MovieThumbnail, movie->ThumbnailId);
    } else if (itemType == ItemType::still) {
        if (const auto photo = Table<PhotoData>().FirstOrDefaultWithErrorLog(id))
            return ResourcePaths::Format(PathType::StillMiddle, photo->ResourceId);
    }
    return {};
}

VisualMenuAvatarModel::VisualMenuAvatarModel(int avatarId, bool isMainUnit) : AvatarId(avatarId), IsMainUnit(isMainUnit)
{
    // Generic because the two avatar tables have different row types. Without a row it returns
    // early, so UnitId stays 0, Name blank and Character null.
    const auto fillFrom = [this](const auto& avatar) {
        if (!avatar)
            return;
        UnitId = avatar->GetUnitId();
        Rarity = avatar->GetRarity();
        Name = avatar->Name;
        UnitType = avatar->WearableUnit()->UnitType;
        Character = avatar->WearableUnit()->Character();
    };
    if (isMainUnit)
        fillFrom(Table<MainUnitAvatarData>().FirstOrDefaultWithErrorLog(avatarId));
    else
        fillFrom(Table<SubUnitAvatarData>().FirstOrDefaultWithErrorLog(avatarId));
}

int VisualMenuAvatarModel::CharacterId() const
{
    return Character->Id;
}

} // namespace Orvel
