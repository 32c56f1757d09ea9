/*
 * Runs the album dialog in one of three modes, chosen by its properties: a character's items, the
 * items of no character, or the extra movies. InitializeOnce settles the type filters, builds the
 * models from the master tables and the player's archive, hands them to the three tabs and then
 * opens the dialog. After that, tab changes set up the tab on show, and town messages bring the
 * badges up to date. A downloaded movie pushes the player view, and on the way back the current
 * tab is refreshed. The filters have to be set before models or badges are asked for, as both read
 * them.
 */
#include "base/containers/collections.h"
#include "common/arguments/movie_properties.h"
#include "common/badges/archive_badge_manager.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/notices/common_badge.h"
#include "core/objects/component_locator.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/transform.h"
#include "masterdata/events/home_event.h"
#include "masterdata/localization_text.h"
#include "messages/town_broker.h"
#include "network/entities/player/archive_entity.h"
#include "town/archive/album_properties.h"
#include "town/archive/album_tabs.h"
#include "view/view_layer.h"
#include "view/view_names.h"

#include <set>

namespace Orvel::Archive {
namespace {

/// One member's movies, voices and stills on three tabs; or what belongs to no member; or the extra movies.
class TownArchiveAlbumDialogLayer final : public ViewLayerOf<TownArchiveAlbumDialogProperties> {
public:
    /// Of the files of every member's movies that are on the device.
    static int64_t MovieItemTotalDownloadSize() { return MovieTotalDownloadSize(AllMemberMovies()); }
    static int64_t ExtraMovieTotalDownloadSize() { return MovieTotalDownloadSize(AllExtraMovies()); }

private:
    void InitializeOnce() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;

    std::vector<ArchiveMovieModel> CreateMovieModels() const;
    static std::vector<ArchiveMovieModel> CreateExtraMovieModels();
    std::vector<ArchiveVoiceModel> CreateVoiceModels() const;
    std::vector<ArchiveStillModel> CreateStillModels() const;
    // Not limited to the character on show: outside the extra movies, the total covers the movies
    // of all members.
    int64_t TotalDownloadSize() const
    {
        return GetProperties()->IsExtraMovie() ? ExtraMovieTotalDownloadSize() : MovieItemTotalDownloadSize();
    }
    void UpdateMovieBadge();
    void UpdateVoiceBadge();
    void UpdateStillBadge();
    void OnTabChanged(int index, bool isOn);
    void PinBadges();
    void PlayDownloaded(const std::string& realPath);

    Handle<CommonUniqueDialog> dialog;
    Handle<ArchiveAlbumMovieTab> movieTab;
    Handle<CommonBadge> movieBadge;
    Handle<ArchiveAlbumVoiceTab> voiceTab;
    Handle<CommonBadge> voiceBadge;
    Handle<ArchiveAlbumStillTab> stillTab;
    Handle<CommonBadge> stillBadge;
    CommonUniqueDialog::Parameters otherDialogParameters;
    CommonUniqueDialog::Parameters extraMovieDialogParameters;
    std::string otherNameKey;
    std::string cacheClearToastKey;
    FIELDS(dialog, movieTab, movieBadge, voiceTab, voiceBadge, stillTab, stillBadge, otherDialogParameters,
           extraMovieDialogParameters, otherNameKey, cacheClearToastKey)

    std::string characterName;
    // These three act as filters for the models and as keys for the badges. InitializeOnce sets
    // them together, before their first use.
    MovieType movieType{};
    VoiceType voiceType{};
    PhotoType photoType{};
    // The tab last shown, which tells OnLayerResumeFrom what to refresh. It has to be kept in step
    // wherever a tab is set up.
    TabType selectTabType = TabType::Movie;
};

// The order matters: filters first, then badges and models that depend on them, then the tabs'
// contents, and the opening of the dialog last, when its handlers are in place and the tabs have
// something to show.
void TownArchiveAlbumDialogLayer::InitializeOnce()
{
    movieTab->OnDownloaded().Subscribe(this, [this](const std::string& realPath) { PlayDownloaded(realPath); });
    movieTab->OnCacheCleared().Subscribe(this, [this] { ShowLocalizedToast(this, cacheClearToastKey); });
    const auto& arguments = *GetProperties();
    const bool isOther = arguments.IsOther();
    if (isOther) {
        characterName = LocalizationText::Get(otherNameKey);
        movieType = MovieType::other;
        voiceType = VoiceType::other;
        photoType = PhotoType::Other;
    } else {
        // The extra movies take this branch too. Their models come from another table and don't
        // look at movieType.
        characterName = arguments.CharacterName();
        movieType = MovieType::character;
        voiceType = VoiceType::character;
        photoType = PhotoType::Avatar;
    }

    TownBroker& town = *TownBroker::Current();
    town.Receive<AlbumMovieUpdateBadgeMessage>().Subscribe(this, [this](const auto&) { UpdateMovieBadge(); });
    town.Receive<AlbumVoiceUpdateBadgeMessage>().Subscribe(this, [this](const auto&) { UpdateVoiceBadge(); });
    town.Receive<AlbumStillUpdateBadgeMessage>().Subscribe(this, [this](const auto&) { UpdateStillBadge(); });
    // Subscribed before Open(), so that a tab change raised while the dialog opens is not missed.
    dialog->OnTabChanged().Subscribe(this, [this](int index, bool isOn) { OnTabChanged(index, isOn); });
    UpdateMovieBadge();
    UpdateVoiceBadge();
    UpdateStillBadge();

    const int characterId = arguments.CharacterId();
    const auto archive = EntityRepository::Get<ArchiveEntity>();
    if (arguments.IsExtraMovie()) {
        auto models = CreateExtraMovieModels();
        // Taken before the move below empties the vector. It serves as both owned and total, since
        // extra movies are all marked as owned: five of them count as 5 of 5.
        const int count = Count(models);
        movieTab->Initialize(std::move(models), movieType, characterId, characterName, count, count,
                             TotalDownloadSize(), true);
    } else {
        const ArchiveCount count = archive->GetMovieCount(isOther, characterId);
        movieTab->Initialize(CreateMovieModels(), movieType, characterId, characterName, count.Owned, count.Total,
                             TotalDownloadSize(), false);
    }
    const ArchiveCount voices = archive->GetVoiceCount(isOther, characterId);
    voiceTab->Initialize(CreateVoiceModels(), voiceType, characterId, characterName, voices.Owned, voices.Total);
    const ArchiveCount stills = archive->GetStillCount(isOther, characterId);
    stillTab->Initialize(CreateStillModels(), photoType, characterId, characterName, stills.Owned, stills.Total);

    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
    // The two modes with a single page set up their tab here by hand. For a character nothing is
    // set up here, so the first page relies on OnTabChanged.
    if (isOther) {
        selectTabType = TabType::Still;
        stillTab->Setup();
        dialog->Open(otherDialogParameters);
    } else if (arguments.IsExtraMovie()) {
        selectTabType = TabType::Movie;
        movieTab->Setup();
        dialog->Open(extraMovieDialogParameters);
    } else {
        dialog->Open();
    }
    PinBadges();
}

/// The badges ride on the tab buttons, which the frame makes as it opens.
void TownArchiveAlbumDialogLayer::PinBadges()
{
    if (GetProperties()->IsOther() || GetProperties()->IsExtraMovie()) {
        // One page each: no tabs to pick from.
        dialog->HideTabGroup();
        // This runs after the first badge updates in InitializeOnce, so it overrides what they
        // switched on.
        for (const auto& badge : {movieBadge, voiceBadge, stillBadge})
            badge->SetActive(false);
        return;
    }
    // The enum value doubles as the tab's index, and OnTabChanged casts the index back. The order
    // of TabType therefore has to match the order of the tab buttons.
    for (const auto& [tab, badge] : {std::pair{TabType::Movie, movieBadge}, std::pair{TabType::Voice, voiceBadge},
                                     std::pair{TabType::Still, stillBadge}})
        dialog->PinToTab(ToInt(tab), badge->GetTransform());
}

std::vector<ArchiveMovieModel> TownArchiveAlbumDialogLayer::CreateMovieModels() const
{
    // Movies the player doesn't own are listed as well, with the possession flag false.
    const auto archive = EntityRepository::Get<ArchiveEntity>();
    const int characterId = GetProperties()->CharacterId();
    std::vector<ArchiveMovieModel> models;
    for (const auto& movie : Table<MovieData>().All()) {
        if (!movie->IsValid())
            continue;
        // A character's page also takes in centre movies aimed at that character. For character
        // 12, a character movie and a centre movie with TargetId 12 both match, while a character
        // movie with TargetId 7 does not. In the other mode TargetId is not looked at.
        const bool matches = movieType == MovieType::other ? movie->MovieType == MovieType::other
                                                           : (movie->MovieType == MovieType::character ||
                                                              movie->MovieType == MovieType::center) &&
                                                                 movie->TargetId == characterId;
        if (matches)
            models.push_back({movie, archive->IsPossessionMovie(movie->Id), false});
    }
    return models;
}

// Ownership is not looked up: each valid movie counts as owned. The highest Priority comes first,
// so 10, 30, 20 is listed as 30, 20, 10.
std::vector<ArchiveMovieModel> TownArchiveAlbumDialogLayer::CreateExtraMovieModels()
{
    const auto valid = Where(Table<HomeMovieData>().All(), [](const auto& movie) { return movie->IsValid(); });
    return Select(OrderByDescending(valid, [](const auto& movie) { return movie->Priority; }),
                  [](const Row<HomeMovieData>& movie) { return ArchiveMovieModel{movie, true, true}; });
}

std::vector<ArchiveVoiceModel> TownArchiveAlbumDialogLayer::CreateVoiceModels() const
{
    const auto archive = EntityRepository::Get<ArchiveEntity>();
    const int characterId = GetProperties()->CharacterId();
    std::vector<ArchiveVoiceModel> models;
    for (const auto& voice : Table<VoiceData>().All()) {
        // Unlike the movies, there is no centre type to take in: a character's page holds
        // character voices with its own TargetId.
        const bool matches = voiceType == VoiceType::other
                                 ? voice->VoiceType == VoiceType::other
                                 : voice->VoiceType == VoiceType::character && voice->TargetId == characterId;
        if (matches && voice->IsValid())
            models.push_back({voice, archive->IsPossessionVoice(voice->Id)});
    }
    return models;
}

// A photo doesn't name its characters. The relation table does, so the ids linked to this
// character are gathered first and the photos tested against them. One photo can thus appear in
// the albums of several characters. The other mode goes by the photo's type alone and leaves the
// set unused.
std::vector<ArchiveStillModel> TownArchiveAlbumDialogLayer::CreateStillModels() const
{
    const auto archive = EntityRepository::Get<ArchiveEntity>();
    const int characterId = GetProperties()->CharacterId();
    std::set<int> photoIds;
    for (const auto& related : Table<PhotoRelatedCharacterData>().All()) {
        if (related->CharacterId == characterId)
            photoIds.insert(related->PhotoId);
    }
    Rows<PhotoData> stills;
    for (const auto& photo : Table<PhotoData>().All()) {
        const bool matches = photoType == PhotoType::Other
                                 ? photo->PhotoType == PhotoType::Other
                                 : photo->PhotoType == PhotoType::Avatar && photoIds.contains(photo->Id);
        if (matches && photo->IsValid())
            stills.push_back(photo);
    }
    return Select(OrderBy(stills, [](const auto& photo) { return photo->Number; }), [&](const Row<PhotoData>& photo) {
        return ArchiveStillModel{photo, archive->IsPossessionStill(photo->Id)};
    });
}

// The extra movies have no badge. Returning early also keeps a later message from switching on the
// one PinBadges has hidden.
void TownArchiveAlbumDialogLayer::UpdateMovieBadge()
{
    if (GetProperties()->IsExtraMovie())
        return;
    movieBadge->SetActive(ComponentLocator::Get<ArchiveBadgeManager>()->IsNewMovieBadgeInfoList(
        movieType, GetProperties()->CharacterId()));
}

void TownArchiveAlbumDialogLayer::UpdateVoiceBadge()
{
    voiceBadge->SetActive(ComponentLocator::Get<ArchiveBadgeManager>()->IsNewVoiceBadgeInfoList(
        voiceType, GetProperties()->CharacterId()));
}

void TownArchiveAlbumDialogLayer::UpdateStillBadge()
{
    stillBadge->SetActive(ComponentLocator::Get<ArchiveBadgeManager>()->IsNewStillBadgeInfoList(
        photoType, GetProperties()->CharacterId()));
}

void TownArchiveAlbumDialogLayer::OnTabChanged(int index, bool isOn)
{
    // The event also comes for the tab being switched off, which needs no setup.
    if (!isOn)
        return;
    // The index is ignored here, as this mode has the stills as its single page.
    if (GetProperties()->IsOther()) {
        selectTabType = TabType::Still;
        return stillTab->Setup();
    }
    selectTabType = static_cast<TabType>(index);
    switch (selectTabType) {
    case TabType::Movie: return movieTab->Setup();
    case TabType::Voice: return voiceTab->Setup();
    case TabType::Still: return stillTab->Setup();
    }
}

// Opens the player on the local file, along with the tab's whole movie list and the id of the
// selected one. If that id is not in the list, the aspect ratio is not set and the player's own
// default stands.
void TownArchiveAlbumDialogLayer::PlayDownloaded(const std::string& realPath)
{
    const auto player = New<CommonMoviePlayerProperties>();
    player->SetMovieRealPath(realPath);
    player->SetMovies(movieTab->Movies());
    player->SetSelectId(movieTab->SelectId());
    if (const auto movie = TryFirst(movieTab->Movies(),
                                    [id = movieTab->SelectId()](const auto& movie) { return movie->GetId() == id; }))
        player->SetAspectRatio((*movie)->GetAspectRatio());
    player->SetIsArchive(true);
    Director().Push(ViewNames::CommonMoviePlayer, player);
}

// The total size was handed over when the tab was initialized, so it has to be worked out again
// and passed on for the label to follow. The voice tab gets no refresh.
void TownArchiveAlbumDialogLayer::OnLayerResumeFrom(const std::string&, const Ref<Properties>&)
{
    if (selectTabType == TabType::Movie) {
        movieTab->Refresh();
        movieTab->UpdateTotalDownloadSize(TotalDownloadSize());
    } else if (selectTabType == TabType::Still) {
        stillTab->Refresh();
    }
}

} // namespace

REGISTER_COMPONENT(TownArchiveAlbumDialogLayer);

} // namespace Orvel::Archive
