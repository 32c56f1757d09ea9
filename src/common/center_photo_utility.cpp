/*
 * Decides which pictures, movies and costume a character has, depending on the centre photo set
 * for her. The path functions go from an avatar or character to her current photo and its skin id,
 * and use the plain resource when that id is empty. The setters run the other way: the entity is
 * updated first, then the stored view mode and the costume follow from it. Ownership and release
 * are checked for the costume, but not for the paths.
 */
#include "common/center_photo_utility.h"

#include "base/containers/collections.h"
#include "base/json/json.h"
#include "core/settings/stored_settings_keys.h"
#include "core/system/server_date_time.h"
#include "engine/storage/stored_settings.h"
#include "masterdata/resource_paths.h"
#include "masterdata/tables/media/photos.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/character.h"
#include "network/apis/player/appearance_records.h"
#include "network/apis/units/constants.h"
#include "network/apis/units/unit_records.h"
#include "network/entities/player/player_collections.h"
#include "network/entities/units/center_photo_entity.h"
#include "network/entities/units/player_unit_entity.h"

namespace Orvel {

namespace CenterPhotoUtility {

namespace {

// Null while the photo entity does not exist yet. The callers take null as no photo set, so the
// getters built on this can run before the player's data has arrived.
Ref<CharacterPlayerCurrentCenterPhoto> CurrentPhotoOf(int characterId)
{
    const auto photos = EntityRepository::GetOrNull<CenterPhotoEntity>();
    return photos ? photos->GetCurrentCenterPhoto(characterId) : nullptr;
}

// Null for an id without a row. Zero can arrive here as well, from a character with no photo set.
Row<CenterPhotoData> FindPhoto(int centerPhotoId)
{
    return Table<CenterPhotoData>().FirstOrDefault(centerPhotoId);
}

// Expects the player's units to be loaded already. IsCenterAvatar does its own lookup with the
// OrNull calls because it also has to answer before that.
Ref<UnitPlayerMainUnit> Center()
{
    return EntityRepository::Get<PlayerUnitEntity>()->GetMainUnit(DeckConstants::ProduceDeckNumber);
}

// The skinned format takes the skin id as a second argument, so an empty one must go to the plain
// format instead.
std::string PathWithSkin(PathType plain, PathType skinned, int id, const std::string& skinId)
{
    return skinId.empty() ? ResourcePaths::Format(plain, id) : ResourcePaths::Format(skinned, id, skinId);
}

} // namespace

// Also empty when a photo id is set but has no row, so every path built on it falls back to the
// plain resource.
std::string GetSkinIdFromCharacterId(int characterId)
{
    const auto current = CurrentPhotoOf(characterId);
    const auto photo = current ? FindPhoto(current->current_center_photo_id) : nullptr;
    return photo ? photo->SkinId : "";
}

std::string GetSkinIdFromAvatarId(int avatarId)
{
    return GetSkinIdFromCharacterId(UnitAvatar::AvatarIdToCharacterId(avatarId));
}

bool IsSetCenterPhoto(int characterId)
{
    return GetCurrentCenterPhotoId(characterId) != 0;
}

int GetCurrentCenterPhotoId(int characterId)
{
    const auto current = CurrentPhotoOf(characterId);
    return current ? current->current_center_photo_id : 0;
}

// Compares avatars, not characters: another avatar of the same member is not the centre's. False
// while the units are not loaded.
bool IsCenterAvatar(int avatarId)
{
    const auto units = EntityRepository::GetOrNull<PlayerUnitEntity>();
    const auto center = units ? units->GetMainUnitOrNull(DeckConstants::ProduceDeckNumber) : nullptr;
    return center && center->AvatarId() == avatarId;
}

std::string GetAvatarLargePath(int avatarId, bool isCenter)
{
    return isCenter ? GetCenterAvatarLargePath(avatarId) : ResourcePaths::Format(PathType::AvatarLarge, avatarId);
}

// Looks up for itself whether the avatar is the centre's. The overload with isCenter is for
// callers that already know, or want to choose.
std::string GetAvatarLargePath(int avatarId)
{
    return GetAvatarLargePath(avatarId, IsCenterAvatar(avatarId));
}

std::string GetCenterAvatarLargePath(int avatarId)
{
    return PathWithSkin(PathType::AvatarLarge, PathType::AvatarLargeSkin, avatarId, GetSkinIdFromAvatarId(avatarId));
}

std::string GetAvatarThumbnailPath(int avatarId, bool isCenter)
{
    return isCenter ? GetCenterAvatarThumbnailPath(avatarId)
                    : ResourcePaths::Format(PathType::AvatarThumbnail, avatarId);
}

std::string GetCenterAvatarThumbnailPath(int avatarId)
{
    return PathWithSkin(PathType::AvatarThumbnail, PathType::AvatarThumbnailSkin, avatarId,
                        GetSkinIdFromAvatarId(avatarId));
}

// The skin's movie is filed by character and the plain one by avatar, so with a skin all avatars
// of a character share one movie. An avatar that is not the centre's gets its own movie even if
// her photo is set.
std::string GetMoviePath(int avatarId, bool isCenter)
{
    if (isCenter) {
        const int characterId = UnitAvatar::AvatarIdToCharacterId(avatarId);
        if (const std::string skinId = GetSkinIdFromCharacterId(characterId); !skinId.empty())
            return ResourcePaths::Format(PathType::CenterMovie, characterId, skinId);
    }
    return ResourcePaths::Format(PathType::AvatarMovieLong, avatarId);
}

std::string GetCenterSelectImagePath(int characterId)
{
    return PathWithSkin(PathType::CenterSelectImage, PathType::CenterSelectImageSkin, characterId,
                        GetSkinIdFromCharacterId(characterId));
}

std::string GetCenterSelectMoviePath(int characterId)
{
    return PathWithSkin(PathType::CenterSelectMovie, PathType::CenterSelectMovieSkin, characterId,
                        GetSkinIdFromCharacterId(characterId));
}

std::string GetCenterSelectThumbnailDefaultPath(int characterId)
{
    return ResourcePaths::Format(PathType::CenterSelectThumbnailDefault, characterId);
}

// Takes the photo from the caller, not the one she has set, so a photo that is not in use can be
// shown too.
std::string GetCenterSelectThumbnailPath(int characterId, int centerPhotoId)
{
    const auto photo = FindPhoto(centerPhotoId);
    return photo ? ResourcePaths::Format(PathType::CenterSelectThumbnailSkin, characterId, photo->SkinId)
                 : GetCenterSelectThumbnailDefaultPath(characterId);
}

// Being in the player's list is not enough: the photo's start time must have come as well. False
// before the entity exists.
bool HasCenterPhoto(int centerPhotoId)
{
    const auto photos = EntityRepository::GetOrNull<CenterPhotoEntity>();
    return photos && Contains(photos->CenterPhotoIds(), centerPhotoId) &&
           IsStartAtCenterPhoto(FindPhoto(centerPhotoId));
}

// Looks at master data only, so it says nothing about whether the player owns the photo.
bool HasSkinIdCharacter(int characterId)
{
    return IsStartAtCenterPhoto(Table<CenterPhotoData>().FirstWhere(&CenterPhotoData::CharacterId, characterId));
}

// A null photo and a photo whose condition has no row both count as not released, which lets
// callers pass a lookup's result straight in.
bool IsStartAtCenterPhoto(const Row<CenterPhotoData>& centerPhoto)
{
    const auto condition =
        centerPhoto ? Table<CharacterRankConditionData>().FirstOrDefault(centerPhoto->ConditionId) : nullptr;
    return condition && ServerDateTime::IsValidStartAt(condition->StartAt);
}

// Goes from the condition to the rank it names; null if either row is missing.
Row<CharacterRankData> GetCenterPhotoCharacterRank(int conditionId)
{
    const auto condition = Table<CharacterRankConditionData>().FirstOrDefault(conditionId);
    return condition ? Table<CharacterRankData>().FirstOrDefault(condition->CharacterRankId) : nullptr;
}

void SetCurrentCenterPhoto(const Ref<CharacterPlayerCurrentCenterPhoto>& currentCenterPhoto)
{
    // Must come first: the view mode step reads the photo back from this entity, and so does
    // HasCenterPhoto in the costume step.
    EntityRepository::Get<CenterPhotoEntity>()->UpdateCurrentCenterPhoto(currentCenterPhoto);
    SetCenterAvatarDefaultViewMode(currentCenterPhoto->character_id);
    SetCenterPhotoCostume(currentCenterPhoto->character_id, currentCenterPhoto->current_center_photo_id);
}

void SetCenterAvatarDefaultViewMode(int characterId)
{
    // With no photo set the avatar stays null and the function ends, so removing a photo leaves
    // the stored view mode as it was.
    const auto avatar =
        IsSetCenterPhoto(characterId) ? UnitAvatar::GetMainUnitAvatarFromCharacterId(characterId) : nullptr;
    if (!avatar)
        return;

    // The whole object is loaded, changed in one entry and saved again, because all avatars share
    // one stored string and a fresh object would drop the others' modes.
    JsonValue pairs = LoadAvatarIdViewModePairsPreferences();
    pairs[std::to_string(avatar->Id)] = ToInt(ViewMode::AvatarMovie);
    SaveAvatarIdViewModePairsPreferences(pairs);
}

void SetCenterPhotoCostume(int characterId, int centerPhotoId)
{
    // Zero means the photo was taken off, and the null row asks for the default costume. An
    // unknown id other than zero changes nothing.
    if (centerPhotoId == 0)
        SetCenterPhotoCostume(characterId, nullptr);
    else if (const auto photo = FindPhoto(centerPhotoId))
        SetCenterPhotoCostume(characterId, photo);
}

void SetCenterPhotoCostume(int characterId, const Row<CenterPhotoData>& centerPhoto)
{
    const auto center = Center();
    // Other members keep their costume here; theirs can be brought into line through
    // SetCurrentCenterPhotoCostume once they are the centre.
    if (center->CharacterId() != characterId)
        return;

    // Stays zero when no costume may be chosen, and the last check then leaves her as she is. A
    // photo that is unreleased, not owned or another character's thus does not put her back into
    // the default costume; only a null photo does that.
    int costumeId = 0;
    if (centerPhoto) {
        if (HasCenterPhoto(centerPhoto->Id) && centerPhoto->CharacterId == characterId)
            costumeId = centerPhoto->CostumeId;
    } else if (const auto avatar =
                   Table<MainUnitAvatarData>().FirstOrDefaultWithErrorLog(center->character->avatar_id)) {
        costumeId = avatar->DefaultCostumeId;
    }

    // The costume must also be among the player's own for this character. Her present hair id is
    // handed over with it.
    if (costumeId != 0 && EntityRepository::Get<PlayerCostumeEntity>()->HasCostume(costumeId, characterId))
        EntityRepository::Get<PlayerUnitEntity>()->UpdateUnitStyle(center->UnitId(), true, costumeId,
                                                                   center->character->hair_id);
}

// Without a record nothing happens, while a record whose photo id is 0 puts the centre back into
// her default costume.
void SetCurrentCenterPhotoCostume(int characterId)
{
    if (const auto current = CurrentPhotoOf(characterId))
        SetCenterPhotoCostume(characterId, current->current_center_photo_id);
}

// The costume of her set photo, or the avatar's own default if there is none. Zero when the avatar
// has no row. Unlike the setter, it does not ask whether the player has the costume.
int GetCenterMemberDefaultCostumeId()
{
    const Ref<UnitCharacter> character = Center()->character;
    const auto avatar = Table<MainUnitAvatarData>().FirstOrDefaultWithErrorLog(character->avatar_id);
    if (!avatar)
        return 0;
    const auto photo = FindPhoto(GetCurrentCenterPhotoId(character->character_id));
    return photo ? photo->CostumeId : avatar->DefaultCostumeId;
}

JsonValue LoadAvatarIdViewModePairsPreferences()
{
    try {
        // Text that parses but is not an object, such as a list, is passed over too, since callers
        // index the result by key.
        if (JsonValue pairs = JsonValue::Parse(StoredSettings::GetString(StoredSettingsKeys::AvatarIdViewModePairs()));
            pairs.IsObject())
            return pairs;
    } catch (const JsonError&) {
        // Nothing is stored yet, or it is damaged.
    }
    return JsonValue::Object();
}

void SaveAvatarIdViewModePairsPreferences(const JsonValue& pairs)
{
    // Replaces the whole stored string, so pass everything that Load returned, not just the
    // changed pair.
    StoredSettings::SetString(StoredSettingsKeys::AvatarIdViewModePairs(), pairs.ToJson());
    StoredSettings::Save();
}

} // namespace CenterPhotoUtility

} // namespace Orvel
