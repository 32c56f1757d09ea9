/*
 * Fills three small panels from master data: a song that was obtained, a movie and an archive
 * photo. The song panel looks its row up by id and then plays its timeline, whose end reaches the
 * caller through the callback. The other two are handed their rows and only set texts and ask for
 * a picture.
 */
#include "common/dialogs/acquisition/media_information.h"

#include "common/thumbnails/item_thumbnails.h"
#include "engine/scene/component_registry.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/resource_paths.h"
#include "masterdata/tables/media/movies.h"
#include "masterdata/tables/media/music.h"
#include "masterdata/tables/media/photos.h"
#include "stage/timeline/timeline_player.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

void GetMusicEffect::Setup(int musicId, std::function<void()> finishCallback)
{
    thumbnail->Setup(ItemType::music, musicId);
    // An id without a row leaves both texts as they were, yet the effect below is still played
    // with the callback.
    if (const auto music = Table<BattleMusicData>().FirstOrDefaultWithErrorLog(musicId)) {
        titleText->SetText(music->Title);
        numberText->SetText(music->Number);
    }
    TimelinePlayer::PlayEffect(playableDirector, std::move(finishCallback));
}

void GetMusicEffect::ShowButton(bool isShowClose)
{
    // The two flags are opposites, so each call leaves exactly one of the buttons active.
    goCloseButton->SetActive(isShowClose);
    goNextButton->SetActive(!isShowClose);
}

void MovieInformation::Setup(const MovieData& movie, const std::string& characterName)
{
    movieTitleText->SetText(movie.Name);
    characterNameText->Set(characterName);
    thumbnail->LoadAssetBundle(movie.GetThumbnailPath());
}

void PhotoSelectInformation::Setup(const ArchivePhotoData& photo)
{
    thumbnail->LoadAssetBundle(
        ResourcePaths::Format(PathType::CharacterArchivePhotoSelect, photo.CharacterId, photo.Number));
    photoTitleText->SetText(photo.Name);
}

REGISTER_COMPONENT(GetMusicEffect);
REGISTER_COMPONENT(MovieInformation);
REGISTER_COMPONENT(PhotoSelectInformation);

} // namespace Orvel
