/*
 * Runs the dialog in which tutorial movies, tips and useful movies can be seen again.
 * InitializeOnce builds the lists from the master tables, hands them to the tabs and only then
 * opens the dialog; after that, each tab is filled when it is selected. The tabs report taps as
 * streams, and this layer does what needs another view: the question before deleting, the download
 * and the player. The chosen movie is remembered in `playing`, which links the tap to the download
 * answer and to the return from the player.
 */
#include "base/containers/collections.h"
#include "common/arguments/movie_properties.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/movie_utility.h"
#include "common/toast/toast.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/transform.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/guides/tutorials.h"
#include "network/entities/player/player_collections.h"
#include "network/entity_repository.h"
#include "town/tutorial_review/tutorial_review_tabs.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::TutorialReview {

/// Carries nothing: the dialog is opened by name.
class TownTutorialReviewDialogProperties : public Properties {};

namespace {

/// Listed when it belongs to the first-run tutorial or its feature's tutorial is running now.
template <class Data>
bool IsListed(const Data& row)
{
    if (row.IsBeforeSignup)
        return true;
    // A row without such a tutorial is left out.
    const auto tutorial = row.TutorialAfterSignup();
    return tutorial && tutorial->IsWithinPeriod();
}

// Whether a listed row can be used. A tutorial that is running but not yet finished by the player
// is listed and closed; without the player's tutorial data, only the rows from before signup are
// open.
template <class Data>
bool IsOpen(const Data& row)
{
    if (row.IsBeforeSignup)
        return true;
    const auto finished = EntityRepository::GetOrNull<PlayerTutorialEntity>();
    return finished && finished->IsSequenceFinished(row.TutorialId);
}

template <class Data>
Rows<Data> ListedRows()
{
    return OrderBy(Where(Table<Data>().All(), [](const Row<Data>& row) { return IsListed(*row); }), &Data::Order);
}

} // namespace

/// Tutorial movies and tips to see again, and the useful movies, on three tabs.
class TownTutorialReviewDialogLayer final : public ViewLayerOf<TownTutorialReviewDialogProperties> {
public:
    static constexpr std::string_view CacheClearView = "CacheClearView";

private:
    void InitializeOnce() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;

    // The models with the number of open ones. Of 12 listed rows with 9 finished, the tab gets 9
    // as its current and 12 as its total count.
    static std::pair<std::vector<TutorialReviewMovie>, int> CreateTutorialReviewMovieModels();
    static std::pair<std::vector<TutorialReviewTips>, int> CreateTutorialReviewTipsModels();
    void OnTabChanged(int index, bool isSelected);
    /// Asks before `trash` deletes a tab's downloaded movies.
    void OnClickTrash(std::function<void()> trash);
    void OnPlayMovie(const MovieChoice& movie);
    void OnDownloaded(const PopMovieDownloadProperties& download);

    Handle<CommonUniqueDialog> dialog;
    Handle<TutorialReviewMovieTab> movieTab;
    Handle<TutorialReviewTipsTab> tipsTab;
    Handle<UsefulMovieTab> usefulMovieTab;
    std::string cacheClearTitleKey = "TownTutorialReviewDialogLayer-CacheClearTitle";
    std::string cacheClearKey = "TownTutorialReviewDialogLayer-CacheClear";
    std::string cacheClearToastKey = "TownTutorialReviewDialogLayer-CacheCleared";
    FIELDS(dialog, movieTab, tipsTab, usefulMovieTab, cacheClearTitleKey, cacheClearKey, cacheClearToastKey)

    MovieChoice playing;
};

void TownTutorialReviewDialogLayer::InitializeOnce()
{
    // The tab only reports the tap. Its OnTrash runs later, from the answer to the question.
    movieTab->OnTrashTapped().Subscribe(this, [this] { OnClickTrash([this] { movieTab->OnTrash(); }); });
    usefulMovieTab->OnTrashTapped().Subscribe(this, [this] { OnClickTrash([this] { usefulMovieTab->OnTrash(); }); });
    movieTab->OnMovieChosen().Subscribe(this, [this](const MovieChoice& movie) { OnPlayMovie(movie); });
    usefulMovieTab->OnMovieChosen().Subscribe(this, [this](const MovieChoice& movie) { OnPlayMovie(movie); });

    usefulMovieTab->Initialize();
    auto [movies, openMovies] = CreateTutorialReviewMovieModels();
    // Counted in a statement of its own: the order in which arguments are evaluated is
    // unspecified, so a Count inside the call below could see the list already moved away.
    const int movieCount = Count(movies);
    movieTab->Initialize(std::move(movies), openMovies, movieCount);
    auto [tips, openTips] = CreateTutorialReviewTipsModels();
    const int tipsCount = Count(tips);
    tipsTab->Initialize(std::move(tips), openTips, tipsCount);

    // The tabs have their models and this subscription stands before Open, so a tab selection
    // reported during opening finds everything ready.
    dialog->OnTabChanged().Subscribe(this, [this](int index, bool isSelected) { OnTabChanged(index, isSelected); });
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
    dialog->Open();
    // TabType values double as the dialog's tab indices, here and wherever an index is cast back.
    // Reordering the enum means reordering the tabs.
    dialog->PinToTab(static_cast<int>(TabType::UsefulMovie), usefulMovieTab->TabBadge()->GetTransform());
}

std::pair<std::vector<TutorialReviewMovie>, int> TownTutorialReviewDialogLayer::CreateTutorialReviewMovieModels()
{
    std::vector<TutorialReviewMovie> models;
    for (const auto& row : ListedRows<TutorialMovieData>())
        models.push_back({row, IsOpen(*row)});
    return {models, Count(models, &TutorialReviewMovie::IsOpen)};
}

std::pair<std::vector<TutorialReviewTips>, int> TownTutorialReviewDialogLayer::CreateTutorialReviewTipsModels()
{
    std::vector<TutorialReviewTips> models;
    for (const auto& row : ListedRows<TutorialTipsData>())
        models.push_back({row->TipsType, row->Title, IsOpen(*row)});
    return {models, Count(models, &TutorialReviewTips::IsOpen)};
}

void TownTutorialReviewDialogLayer::OnTabChanged(int index, bool isSelected)
{
    // The tab being left is reported too and needs no work.
    if (!isSelected)
        return;
    switch (static_cast<TabType>(index)) {
    case TabType::TutorialTips: return tipsTab->Setup();
    case TabType::TutorialMovie: return movieTab->Setup();
    case TabType::UsefulMovie: return usefulMovieTab->Setup();
    }
}

void TownTutorialReviewDialogLayer::OnClickTrash(std::function<void()> trash)
{
    const auto question = New<CommonDialogProperties>();
    question->SetViewName(std::string(CacheClearView));
    question->SetTitle(LocalizationText::Get(cacheClearTitleKey));
    question->SetBackButton(LocalizationText::Get("dialog_button_close"));
    question->SetPrimaryButton(LocalizationText::Get("dialog_button_ok"));
    question->SetMessage(LocalizationText::Get(cacheClearKey));
    question->SetIsMountDialog(true);
    // The answer comes after this method has returned, so the lambda takes ownership of `trash`.
    Director()
        .Push(ViewNames::CommonDialog, question)
        .OnResult(this, [this, trash = std::move(trash)](const PopCommonDialogProperties& closed) {
            // Any other way of closing keeps the files and shows no toast.
            if (closed.ClickButtonType() != ViewButtonType::Primary)
                return;
            // Calling an empty std::function would throw.
            if (trash)
                trash();
            ShowLocalizedToast(this, cacheClearToastKey);
        });
}

void TownTutorialReviewDialogLayer::OnPlayMovie(const MovieChoice& movie)
{
    // Set before playing starts, because both OnDownloaded and OnLayerResumeFrom read it.
    playing = movie;
    // Without a returned download there is no answer to wait for, and OnDownloaded is not
    // involved.
    if (const auto download = MovieUtility::PlayMovies(movie.MovieId, movie.Movies, movie.IsPreInstallMovie, false))
        download->OnResult(this, [this](const PopMovieDownloadProperties& answer) { OnDownloaded(answer); });
}

void TownTutorialReviewDialogLayer::OnDownloaded(const PopMovieDownloadProperties& download)
{
    // The player opens only from a movie tab, after an answer other than Back, and with a path to
    // play. It gets the whole playlist of the tap, with the tapped movie selected.
    const auto tab = static_cast<TabType>(dialog->ViewTabIndex());
    if (tab == TabType::TutorialTips || download.ClickButtonType() == ButtonType::Back ||
        download.MovieRealPath().empty())
        return;
    const auto player = New<CommonMoviePlayerProperties>();
    player->SetMovieRealPath(download.MovieRealPath());
    player->SetMovies(playing.Movies);
    player->SetSelectId(playing.MovieId);
    Director().Push(ViewNames::CommonMoviePlayer, player);
}

void TownTutorialReviewDialogLayer::OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>&)
{
    // Views opened on top may have added or removed files, so the visible movie tab measures
    // again. The tips tab has no size to show.
    const auto tab = static_cast<TabType>(dialog->ViewTabIndex());
    if (tab == TabType::TutorialMovie) {
        movieTab->UpdateTotalDownloadSize();
    } else if (tab == TabType::UsefulMovie) {
        usefulMovieTab->UpdateTotalDownloadSize();
        // Coming back from the player is what counts as played, and it applies to the tapped
        // movie. Returning from the download or the trash question leaves the badge alone.
        if (viewName == ViewNames::CommonMoviePlayer)
            usefulMovieTab->PlayedMovie(playing.MovieId);
    }
}

REGISTER_COMPONENT(TownTutorialReviewDialogLayer);

} // namespace Orvel::TutorialReview
