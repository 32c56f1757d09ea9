#pragma once

#include "base/json/json_value.h"
#include "masterdata/table.h"

namespace Orvel {

struct CenterPhotoData;
struct CharacterPlayerCurrentCenterPhoto;
struct CharacterRankData;

/// How the member top screen shows an avatar.
NAMED_ENUM(ViewMode, Photo2D, Avatar3D, AvatarMovie);

/// A centre photo is a skin: while one is set, a character has other pictures and movies, and its costume, when she is
/// the centre.
namespace CenterPhotoUtility {

/// Empty when she has no photo set.
std::string GetSkinIdFromCharacterId(int characterId);
std::string GetSkinIdFromAvatarId(int avatarId);
bool IsSetCenterPhoto(int characterId);
/// Zero for none.
int GetCurrentCenterPhotoId(int characterId);

/// Whether the main unit of the produce deck wears it.
bool IsCenterAvatar(int avatarId);

std::string GetAvatarLargePath(int avatarId, bool isCenter);
std::string GetAvatarLargePath(int avatarId);
std::string GetCenterAvatarLargePath(int avatarId);
std::string GetAvatarThumbnailPath(int avatarId, bool isCenter);
std::string GetCenterAvatarThumbnailPath(int avatarId);
std::string GetMoviePath(int avatarId, bool isCenter);
std::string GetCenterSelectImagePath(int characterId);
std::string GetCenterSelectMoviePath(int characterId);
std::string GetCenterSelectThumbnailDefaultPath(int characterId);
/// The default one when there is no such photo.
std::string GetCenterSelectThumbnailPath(int characterId, int centerPhotoId);

/// Owned and released.
bool HasCenterPhoto(int centerPhotoId);
/// Whether her first photo is released.
bool HasSkinIdCharacter(int characterId);
bool IsStartAtCenterPhoto(const Row<CenterPhotoData>& centerPhoto);
Row<CharacterRankData> GetCenterPhotoCharacterRank(int conditionId);

/// Also sets her view mode and her costume.
void SetCurrentCenterPhoto(const Ref<CharacterPlayerCurrentCenterPhoto>& currentCenterPhoto);
/// With a photo set, the member top screen is to show her movie.
void SetCenterAvatarDefaultViewMode(int characterId);
/// Only the centre changes, and only into a costume that the player has. With no photo it is her default one.
void SetCenterPhotoCostume(int characterId, int centerPhotoId);
void SetCenterPhotoCostume(int characterId, const Row<CenterPhotoData>& centerPhoto);
void SetCurrentCenterPhotoCostume(int characterId);
int GetCenterMemberDefaultCostumeId();

/// An object of `ViewMode` numbers by avatar id.
JsonValue LoadAvatarIdViewModePairsPreferences();
void SaveAvatarIdViewModePairsPreferences(const JsonValue& pairs);

} // namespace CenterPhotoUtility

} // namespace Orvel
