/*
 * Runs three reward screens: for a movie, for a series of archive photos and for a centre photo.
 * Each wires its buttons when it is initialized, reads its item from the properties and starts its
 * timeline on appearing, the photo series once for each photo. Their actions then go on to other
 * views or to the server, and entity data is updated only from a successful response. The photo
 * series collects the members whose covers changed and publishes them once at the end, while the
 * centre photo screen hands the rank's name back to the view that it returns to.
 */
#include "base/containers/collections.h"
#include "common/arguments/center_member_select_properties.h"
#include "common/arguments/character_rank_properties.h"
#include "common/arguments/movie_properties.h"
#include "common/badges/archive_badge_manager.h"
#include "common/center_photo_utility.h"
#include "common/dialogs/acquisition/acquisition_properties.h"
#include "common/dialogs/acquisition/media_information.h"
#include "common/dialogs/tips/tips_properties.h"
#include "common/movie_utility.h"
#include "common/toast/toast.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/tables/media/movies.h"
#include "masterdata/tables/media/photos.h"
#include "masterdata/units/character.h"
#include "messages/archive_messages.h"
#include "network/api_request_task.h"
#include "network/apis/player/appearance.h"
#include "network/apis/units/constants.h"
#include "network/entities/player/archive_entity.h"
#include "network/entities/units/player_unit_entity.h"
#include "ui/loaders/ui_texture_loader.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// Presents a new movie, which can be watched at once.
class CommonGetMovieLayer final : public ViewLayerOf<GetMovieProperties> {
    void InitializeOnce() override;
    void OnLayerAppearOnce() override { playableDirector->Play(); }
    void Play();
    void OnDownloaded(const PopMovieDownloadProperties& download);
    static void ShowTips();

    Handle<CommonTouchCloseButton> closeButton;
    Handle<TimelineDirector> playableDirector;
    Handle<MovieInformation> movieInformation;
    Handle<CommonPushButton> playOrDownloadButton;
    Handle<CommonPushButton> informationButton;
    FIELDS(closeButton, playableDirector, movieInformation, playOrDownloadButton, informationButton)

    Row<MovieData> movie;
};

void CommonGetMovieLayer::InitializeOnce()
{
    // The buttons are wired before the movie is looked up, so the view can still be closed when
    // the ID has no row.
    closeButton->Button()->OnClickUp().Subscribe(this, [this] { PopView(); });
    playOrDownloadButton->OnClickUp().Subscribe(this, [this] { Play(); });
    informationButton->OnClickUp().Subscribe(this, [] { ShowTips(); });

    movie = Table<MovieData>().FirstOrDefaultWithErrorLog(GetProperties()->MovieId());
    if (!movie)
        return;
    informationButton->SetActive(movie->IsEyecatch());
    const auto character = Table<CharacterData>().FirstOrDefault(movie->TargetId);
    // A target without a character row leaves the name empty and the movie still playable.
    movieInformation->Setup(*movie, character ? character->Name : "");
}

void CommonGetMovieLayer::Play()
{
    if (!movie)
        return;
    // Recorded before the attempt to play, so the movie counts even if the player then gives up
    // the download.
    ComponentLocator::Get<ArchiveBadgeManager>()->AddMovieId(movie->Id);
    // A result comes back only when there is a download dialog to wait for. Its answer leads to
    // `OnDownloaded`, which starts the player itself.
    if (const auto download = MovieUtility::PlayMovies(movie->Id, {movie}, false, true))
        download->OnResult(this, [this](const PopMovieDownloadProperties& answer) { OnDownloaded(answer); });
}

void CommonGetMovieLayer::OnDownloaded(const PopMovieDownloadProperties& download)
{
    // Only a finished download brings a path: a dialog closed any other way has nothing to play.
    if (download.MovieRealPath().empty())
        return;
    const auto player = New<CommonMoviePlayerProperties>();
    player->SetMovieRealPath(download.MovieRealPath());
    player->SetMovies({movie});
    Director().Push(ViewNames::CommonMoviePlayer, player);
}

void CommonGetMovieLayer::ShowTips()
{
    const auto tips = New<TutorialTipsDialogProperties>();
    tips->SetTipsType(TutorialTipsType::EyecatchMovie);
    tips->IsCommon = true;
    Director().Push(ViewNames::TutorialTipsDialog, tips);
}

/// Presents new archive photos one by one. Each can be made its member's cover.
class CommonGetPhotoSelectLayer final : public ViewLayerOf<GetPhotoSelectProperties> {
    void InitializeOnce() override;
    void OnLayerAppearOnce() override { ShowNextPhoto(); }

    void ShowNextPhoto();
    void SetAsCover();
    void Close();

    Handle<CommonTouchCloseButton> closeButton;
    Handle<CommonPushButton> setButton;
    Handle<TimelineDirector> playableDirector;
    Handle<PhotoSelectInformation> photoSelectInformation;
    std::string toastKey;
    FIELDS(closeButton, setButton, playableDirector, photoSelectInformation, toastKey)

    Row<ArchivePhotoData> photo;
    // Whether the photo on show has been made a cover. It turns the next press into a mere toast.
    bool isSelected = false;
    /// Of the next photo.
    int selectIndex = 0;
    /// The members whose covers have been changed.
    std::set<int> characterIds;
};

void CommonGetPhotoSelectLayer::InitializeOnce()
{
    closeButton->Button()->OnClickUp().Subscribe(this, [this] { Close(); });
    setButton->OnClickUp().Subscribe(this, [this] { SetAsCover(); });
}

// Shows the photo at `selectIndex` and moves the index on, so afterwards the index equals the
// number of photos shown. With the IDs {11, 12}, the first call shows 11 and leaves 1. `Close`
// finds 1 < 2 and calls again, which shows 12 and leaves 2, and the next `Close` ends the view.
void CommonGetPhotoSelectLayer::ShowNextPhoto()
{
    isSelected = false;
    // The same timeline serves every photo, so it has to be rewound before it can play again.
    playableDirector->SetTime(0);
    playableDirector->Play();

    photo =
        Table<ArchivePhotoData>().FirstOrDefaultWithErrorLog(AtOrDefault(GetProperties()->PhotoIds(), selectIndex++));
    // Hiding the button when the ID has no row also keeps `SetAsCover`, which reads the photo
    // unchecked, from being pressed without one.
    setButton->SetActive(photo != nullptr);
    if (photo)
        photoSelectInformation->Setup(*photo);
}

void CommonGetPhotoSelectLayer::SetAsCover()
{
    // The cover is set already, so the toast is repeated without another request.
    if (isSelected)
        return ShowLocalizedToast(this, toastKey);

    ArchiveSetArchivePhotoRequest request;
    request.archive_photo_id = photo->Id;
    // `photo` may have moved on to the next one by the time the answer comes, so the callback
    // keeps the row that was asked for. Without this, the entity and the list of members would be
    // updated for the wrong photo.
    QueueRequest(request, this, [this, chosen = photo](const auto&) {
        isSelected = true;
        EntityRepository::Get<ArchiveEntity>()->UpdatePhotoSelect(chosen->Id);
        // A set, so two photos of the same member name that member once in the final message.
        characterIds.insert(chosen->CharacterId);
        ShowLocalizedToast(this, toastKey);
    });
}

void CommonGetPhotoSelectLayer::Close()
{
    // The close button doubles as "next" until the list is used up. Only the last press publishes
    // and pops.
    if (selectIndex < Count(GetProperties()->PhotoIds()))
        return ShowNextPhoto();
    // Published even when no cover was changed, in which case the set is empty.
    Broker::Publish(UpdateArchivePhotosMessage{characterIds});
    PopView();
}

/// Presents the centre photo that a member's rank-up has brought.
class CommonGetCenterPhotoLayer final : public ViewLayerOf<CommonGetCenterPhotoProperties> {
    void InitializeOnce() override;
    void OnLayerAppearOnce() override { playableDirector->Play(); }

    std::string RankName() const;
    void Close();
    void SelectCenter();
    void ChangeSkin();

    Handle<TimelineDirector> playableDirector;
    Handle<CommonTouchCloseButton> closeButton;
    Handle<CommonPushButton> centerSelectButton;
    Handle<CommonPushButton> centerSkinChangeButton;
    Handle<UITextureLoader> thumbnail;
    Handle<Text> centerPhotoName;
    FIELDS(playableDirector, closeButton, centerSelectButton, centerSkinChangeButton, thumbnail, centerPhotoName)

    Row<CenterPhotoData> photo;
};

void CommonGetCenterPhotoLayer::InitializeOnce()
{
    closeButton->Button()->OnClickUp().Subscribe(this, [this] { Close(); });
    centerSelectButton->OnClickUp().Subscribe(this, [this] { SelectCenter(); });
    centerSkinChangeButton->OnClickUp().Subscribe(this, [this] { ChangeSkin(); });

    photo = GetProperties()->CenterPhoto();
    thumbnail->LoadAssetBundle(CenterPhotoUtility::GetCenterSelectThumbnailPath(photo->CharacterId, photo->Id));
    centerPhotoName->SetText(photo->Name);
}

// Finds the rank through the photo's condition ID. A missing photo or rank gives an empty name,
// which callers pass on as it is.
std::string CommonGetCenterPhotoLayer::RankName() const
{
    const auto rank = photo ? CenterPhotoUtility::GetCenterPhotoCharacterRank(photo->ConditionId) : nullptr;
    return rank ? rank->Name : "";
}

void CommonGetCenterPhotoLayer::Close()
{
    const auto result = New<PopTownArchiveCharacterRankUpProperties>();
    result->SetTitle(RankName());
    // Goes back to the rank dialog if `PopTo` can reach it, and otherwise pops just this view.
    // Either way the same result is handed over, so the receiver gets the rank's name as the
    // title.
    if (!Director().PopTo(ViewNames::TownArchiveCharacterRankDialog, false, result))
        PopOwnView(result);
}

void CommonGetCenterPhotoLayer::SelectCenter()
{
    const auto center = EntityRepository::Get<PlayerUnitEntity>()->GetMainUnitOrNull(DeckConstants::ProduceDeckNumber);
    const auto arguments = New<CenterMemberSelectProperties>();
    arguments->SetIsTutorial(false);
    arguments->SetIsFromGetCenterPhoto(true);
    arguments->SetCharacterRankDialogTitle(RankName());
    arguments->SetCurrentCharacterId(center->CharacterId());
    // The selection starts at the photo's member, who may differ from the current centre set just
    // above.
    arguments->SetFirstSelectCharacterId(photo->CharacterId);
    Director().Push(ViewNames::CommonCenterMemberSelect, arguments);
}

void CommonGetCenterPhotoLayer::ChangeSkin()
{
    CenterPhotoSetCenterPhotoRequest request;
    request.center_photo_id = photo->Id;
    request.character_id = photo->CharacterId;
    // What is stored is the centre photo in the server's response, not the one that was asked for.
    // The view stays open afterwards, so the player can still go on to choose a centre.
    QueueRequest(request, this, [this](const Ref<CenterPhotoSetCenterPhotoResponse>& response) {
        CenterPhotoUtility::SetCurrentCenterPhoto(response->player_current_center_photo);
        ShowLocalizedToast(this, "CommonGetCenterPhotoLayer-SetMassage");
    });
}

// The classes sit in an unnamed namespace, so other files cannot name them and views depend on
// these registrations to create them.
REGISTER_COMPONENT(CommonGetMovieLayer);
REGISTER_COMPONENT(CommonGetPhotoSelectLayer);
REGISTER_COMPONENT(CommonGetCenterPhotoLayer);

} // namespace
} // namespace Orvel
