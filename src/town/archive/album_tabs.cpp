/*
 * Runs the album's movie, voice and still tabs, and the cells of the first two. Initialize hands a
 * tab its list, fills in the headings and wires the grid; Setup must follow, since it binds the
 * cells to the stored list and draws them. A tapped movie or still reaches its tab as an index
 * into that same list, while a voice cell plays its own voice and then tells the tab. Items played
 * or picked are recorded in the ArchiveBadgeManager, and Refresh redraws the grid and publishes a
 * message for the tab's own badge.
 */
#include "town/archive/album_tabs.h"

#include "base/containers/collections.h"
#include "common/arguments/movie_properties.h"
#include "common/badges/archive_badge_manager.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/movie_utility.h"
#include "common/thumbnails/text_thumbnail.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/notices/common_badge.h"
#include "content/index/file_entry.h"
#include "core/objects/component_locator.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/events/home_event.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/voice_extensions.h"
#include "media/movie/common_movie_player.h"
#include "messages/town_broker.h"
#include "sound/sound_manager.h"
#include "town/archive/album_stills.h"
#include "town/archive/still_full_screen_properties.h"
#include "town/tutorial_review/tutorial_review_tabs.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/marquee_text.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel::Archive {
namespace {

std::vector<std::string> PathsOf(const Rows<IMovie>& movies)
{
    return Select(movies, [](const Row<IMovie>& movie) { return movie->GetPath(); });
}

/// Lays the grid out for `models`, and has each cell of type `Cell` shown by `show(cell, model)` at every fill.
template <class Cell, class Model, class Show>
void LayOut(const Handle<InfiniteGridScroll>& grid, const std::vector<Model>& models, Show show)
{
    // `models` is captured by reference and read at every later fill, so it has to be a vector
    // that outlives the binding, as the tabs' own members do; a temporary would dangle. `show` is
    // copied into the callback.
    grid->BindCells(Count(models), [&models, show](InfiniteGridCell& cell) {
        // A cell of another type, or one whose index lies outside the list, is left as it is: with
        // 3 models only indices 0 to 2 are drawn.
        if (const auto typed = dynamic_cast<Cell*>(&cell); typed && IsInRange(models, cell.Index()))
            show(*typed, At(models, cell.Index()));
    });
    grid->ScrollToTop();
}

// For cells that need nothing but their model. The still cells also need the selected id, so their
// tab calls the general form above.
template <class Cell, class Model>
void LayOut(const Handle<InfiniteGridScroll>& grid, const std::vector<Model>& models)
{
    LayOut<Cell>(grid, models, [](Cell& cell, const Model& model) { cell.UpdateCell(model); });
}

} // namespace

int64_t MovieTotalDownloadSize(const Rows<IMovie>& movies)
{
    return TutorialReview::TotalDownloadSize(PathsOf(movies));
}

void ClearMovieFiles(const Rows<IMovie>& movies)
{
    TutorialReview::ClearDownloadedFiles(PathsOf(movies));
}

Rows<IMovie> AllMemberMovies()
{
    // The return type is spelled out to turn each table row into the shared IMovie interface,
    // which lets both kinds of movie go through the same size, deletion and playing code.
    return Select(Table<MovieData>().All(), [](const Row<MovieData>& movie) -> Row<IMovie> { return movie; });
}

Rows<IMovie> AllExtraMovies()
{
    return Select(Table<HomeMovieData>().All(), [](const Row<HomeMovieData>& movie) -> Row<IMovie> { return movie; });
}

// Movies

void ArchiveAlbumMovieCell::OnWake()
{
    // The key is set once, on waking; UpdateCell then only supplies the number and name that go
    // into the text.
    movieThumbnail->TitleText()->SetLocalizationKey("ArchiveAlbumMovieCell-Title");
    movieThumbnail->PlayButton()->OnClickUp().Subscribe(this, [this] { ReportTap(); });
}

void ArchiveAlbumMovieCell::UpdateCell(const ArchiveMovieModel& model)
{
    const int movieId = model.Movie->GetId();
    const auto badges = ComponentLocator::Get<ArchiveBadgeManager>();
    // Extra movies and member movies are looked up in separate badge lists, so the id must be
    // checked against the list of its own kind.
    const bool isNew =
        model.IsExtraMovie ? badges->IsExtraMovieBadgeInfoList(movieId) : badges->IsMovieBadgeInfoList(movieId);
    movieThumbnail->Badge()->SetActive(model.IsPossession && isNew);
    movieThumbnail->PlayIconObject()->SetActive(model.IsPossession);
    movieThumbnail->Thumbnail()->SetActive(model.IsPossession);
    movieThumbnail->NowPrintingThumbnailObject()->SetActive(!model.IsPossession);
    if (model.IsPossession)
        movieThumbnail->Thumbnail()->LoadAssetBundle(model.Movie->GetThumbnailPath(), true, true);
    movieThumbnail->TitleText()->Format(model.Movie->GetNumber(), model.Movie->GetName());
}

void ArchiveAlbumMovieTab::Initialize(std::vector<ArchiveMovieModel> list, MovieType type, int memberId,
                                      const std::string& name, int currentMovieCount, int totalMovieCount,
                                      int64_t totalDownloadSize, bool isExtraMovie)
{
    gridScroll->OnCellTapped().Subscribe(this, [this](int index) { PlayMovie(At(models, index).Movie->GetId()); });
    trashButton->OnClickUp().Subscribe(this, [this] { AskCacheClear(); });
    isExtraMovieMode = isExtraMovie;

    // `models` is what the grid shows, unobtained movies included; `movies` is what may be played.
    // For member 3, an obtained movie with TargetId 3 goes into both, while an unobtained one is
    // shown but cannot be played. Movies of type `other` become playable only when the tab was
    // opened for that type, and then TargetId is not compared.
    movies.clear();
    for (const ArchiveMovieModel& model : list) {
        // Extra movies are all taken, without looking at possession, type or member.
        if (isExtraMovieMode) {
            movies.push_back(model.Movie);
            continue;
        }
        // The member fields exist on MovieData alone, so a row of another kind gives null here and
        // never matches.
        const auto movie = model.Movie.As<const MovieData>();
        const bool matches =
            movie && (type == MovieType::other ? movie->MovieType == MovieType::other
                                               : movie->MovieType != MovieType::other && movie->TargetId == memberId);
        if (model.IsPossession && matches)
            movies.push_back(model.Movie);
    }
    if (isExtraMovieMode) {
        header->SetActive(false);
        movieCount->SetActive(false);
        emptyObject->SetActive(totalMovieCount == 0);
    }
    movieType = type;
    characterId = memberId;
    characterName->SetText(name);
    movieCountText->Format(currentMovieCount, totalMovieCount);
    UpdateTotalDownloadSize(totalDownloadSize);

    // The move comes last because the loop above still reads `list`.
    models = std::move(list);
    // With an empty list the grid is never initialized; Setup and Refresh make the same check
    // before they touch it.
    if (!models.empty())
        gridScroll->Initialize();
}

void ArchiveAlbumMovieTab::Setup()
{
    if (models.empty())
        return;
    LayOut<ArchiveAlbumMovieCell>(gridScroll, models);
    Refresh();
}

void ArchiveAlbumMovieTab::Refresh()
{
    if (!models.empty())
        gridScroll->Refresh();
    // Published even for an empty list, though Setup returns before reaching this when there are
    // no models.
    TownBroker::PublishIfInTown(AlbumMovieUpdateBadgeMessage{});
}

void ArchiveAlbumMovieTab::UpdateTotalDownloadSize(int64_t totalDownloadSize)
{
    downloadSizeText->Format(FileEntry::ReadableFormatSize(totalDownloadSize, Digits));
    // With nothing on the device there is nothing to delete: the button waits, greyed, as the song's does.
    trashButton->SetInteractable(totalDownloadSize > 0);
    trashButton->SetColor(totalDownloadSize > 0);
}

void ArchiveAlbumMovieTab::PlayMovie(int movieId)
{
    // A tap on a movie that is not playable ends here, before the selection or the badge changes:
    // with ids 10 and 11 in `movies`, a tap on 12 does nothing.
    if (!Any(movies, [movieId](const Row<IMovie>& movie) { return movie->GetId() == movieId; }))
        return;
    selectId = movieId;
    const auto badges = ComponentLocator::Get<ArchiveBadgeManager>();
    if (isExtraMovieMode)
        badges->AddExtraMovieId(selectId);
    else
        badges->AddMovieId(selectId);
    // A result comes back only when there is a download answer to wait for. Any answer but Back
    // passes the file's path on to the tab's listeners, who take it from there; the tab does not
    // play the file itself.
    if (const auto download = MovieUtility::PlayMovies(selectId, movies, false, true))
        download->OnResult(this, [this](const PopMovieDownloadProperties& answer) {
            if (answer.ClickButtonType() != ButtonType::Back)
                downloaded.Publish(answer.MovieRealPath());
        });
}

// Only asks; the deletion waits for the dialog's answer, and any button but the primary one leaves
// the files alone. The mode is copied into the callback when the question is put.
void ArchiveAlbumMovieTab::AskCacheClear()
{
    const auto question = New<CommonDialogProperties>();
    question->SetViewName("CacheClearView");
    question->SetTitle(LocalizationText::Get(cacheClearTitleKey));
    question->SetBackButton(LocalizationText::Get("dialog_button_close"));
    question->SetPrimaryButton(LocalizationText::Get("dialog_button_ok"));
    question->SetMessage(LocalizationText::Get(cacheClearKey));
    question->SetIsMountDialog(true);
    ViewDirector::Current()
        .Push(ViewNames::CommonDialog, question)
        .OnResult(this, [this, isExtra = isExtraMovieMode](const PopCommonDialogProperties& answer) {
            if (answer.ClickButtonType() != ViewButtonType::Primary)
                return;
            // The deletion covers the whole table, so in a member's album the files of all other
            // members go too, not just those of the movies listed here.
            ClearMovieFiles(isExtra ? AllExtraMovies() : AllMemberMovies());
            // Published after the deletion, so a listener that measures the files again sees the
            // new total.
            cacheCleared.Publish();
        });
}

// Voices

void ArchiveAlbumVoiceCell::OnWake()
{
    textThumbnail->PlayButton()->OnClickUp().Subscribe(this, [this] { Play(); });
}

void ArchiveAlbumVoiceCell::UpdateCell(const ArchiveVoiceModel& shown)
{
    // A copy is kept because Play runs later, on a tap, when the argument may be gone.
    model = shown;
    textThumbnail->PlayButton()->SetInteractable(shown.IsPossession);
    textThumbnail->Badge()->SetActive(
        shown.IsPossession && ComponentLocator::Get<ArchiveBadgeManager>()->IsVoiceBadgeInfoList(shown.Voice->Id));
    textThumbnail->TitleText()->Format(shown.Voice->Number, shown.Voice->Name);
}

void ArchiveAlbumVoiceCell::Play()
{
    // The model is empty until the first fill, so a tap before that is ignored, as is one on a
    // voice not obtained.
    if (!model || !model->IsPossession)
        return;
    const auto sound = ComponentLocator::Get<SoundManager>();
    // Stopping comes before playing; the other way round, the new voice would be cut off with the
    // old ones.
    sound->StopVoice(SoundManager::AllChannels, 0);
    sound->PlayVoice(GetCharacterVoiceFileName(model->Voice->TargetId), model->Voice->CueName);
    // Recorded before the tap is reported, because the tab answers the tap with a refresh that
    // reads the badge list again.
    ComponentLocator::Get<ArchiveBadgeManager>()->AddVoiceId(model->Voice->Id);
    ReportTap();
}

void ArchiveAlbumVoiceTab::Initialize(std::vector<ArchiveVoiceModel> list, VoiceType type, int memberId,
                                      const std::string& name, int currentCount, int totalCount)
{
    // The cell has already played the voice by now, so the index is not needed and the tab only
    // redraws.
    gridScroll->OnCellTapped().Subscribe(this, [this] { Refresh(); });
    voiceType = type;
    characterId = memberId;
    characterName->SetText(name);
    voiceCountText->Format(currentCount, totalCount);
    models = std::move(list);
    if (!models.empty())
        gridScroll->Initialize();
}

void ArchiveAlbumVoiceTab::Setup()
{
    if (models.empty())
        return;
    LayOut<ArchiveAlbumVoiceCell>(gridScroll, models);
    Refresh();
}

void ArchiveAlbumVoiceTab::Refresh()
{
    if (!models.empty())
        gridScroll->Refresh();
    TownBroker::PublishIfInTown(AlbumVoiceUpdateBadgeMessage{});
}

// Stills

void ArchiveAlbumStillTab::Initialize(std::vector<ArchiveStillModel> list, PhotoType type, int memberId,
                                      const std::string& name, int currentStillCount, int totalStillCount)
{
    photoType = type;
    characterId = memberId;
    characterName->SetText(name);
    stillCountText->Format(currentStillCount, totalStillCount);
    // From here on the checks must read `models`, since `list` has been moved from.
    models = std::move(list);
    // Without a still there is no picture to preview nor to show full screen: a word says so instead.
    zoomButton->SetInteractable(!models.empty());
    zoomButton->SetActive(!models.empty());
    stillArea->SetActive(!models.empty());
    emptyObject->SetActive(models.empty());
    if (models.empty())
        return;

    // The index is turned into the still's id at once; `false` marks this as the player's own
    // pick, which clears the still's badge.
    gridScroll->OnCellTapped().Subscribe(this, [this](int index) { OnSelect(At(models, index).Still->Id, false); });
    zoomButton->OnClickUp().Subscribe(this, [this] { Zoom(); });
    gridScroll->Initialize();
}

void ArchiveAlbumStillTab::Setup()
{
    if (models.empty())
        return;
    // `selectId` is read through `this` at each fill, not copied, so a refresh after a pick moves
    // the selection frame to the new cell.
    LayOut<ArchiveAlbumStillCell>(
        gridScroll, models,
        [this](ArchiveAlbumStillCell& cell, const ArchiveStillModel& model) { cell.UpdateCell(model, selectId); });
    gridScroll->Refresh();
    // Opens on the first obtained still, or on the first of all when none is: ids 4, 5 and 6 with
    // only 6 obtained open on 6, and with none obtained on 4, as a placeholder. Passing `true`
    // keeps this automatic pick from counting as seen.
    const auto first = TryFirst(models, [](const ArchiveStillModel& model) { return model.IsPossession; });
    OnSelect((first ? *first : models.front()).Still->Id, true);
}

void ArchiveAlbumStillTab::Refresh()
{
    if (!models.empty())
        gridScroll->Refresh();
    TownBroker::PublishIfInTown(AlbumStillUpdateBadgeMessage{});
}

// Refresh has to come last: the cells it redraws compare themselves with `selectId` and read the
// badge list, and both are updated just before. An id not in the list changes nothing.
void ArchiveAlbumStillTab::OnSelect(int id, bool isInitialize)
{
    const auto model = TryFirst(models, [id](const ArchiveStillModel& shown) { return shown.Still->Id == id; });
    if (!model)
        return;
    stillArea->Setup(model->IsPossession, model->Still->ResourceId);
    selectId = id;
    numberText->SetText(model->Still->Number);
    title->Set(model->Still->Name);
    title->Play();
    zoomButton->SetInteractable(model->IsPossession);
    if (!isInitialize && model->IsPossession)
        ComponentLocator::Get<ArchiveBadgeManager>()->AddStillId(id);
    Refresh();
}

void ArchiveAlbumStillTab::Zoom()
{
    // The viewer gets obtained stills only, so the selection is passed as an id. OnSelect enables
    // the button only for an obtained still, which keeps that id within the list.
    PushStillFullScreen(OwnedStills(models), selectId);
}

REGISTER_COMPONENT(ArchiveAlbumMovieCell);
REGISTER_COMPONENT(ArchiveAlbumMovieTab);
REGISTER_COMPONENT(ArchiveAlbumVoiceCell);
REGISTER_COMPONENT(ArchiveAlbumVoiceTab);
REGISTER_COMPONENT(ArchiveAlbumStillTab);

} // namespace Orvel::Archive
