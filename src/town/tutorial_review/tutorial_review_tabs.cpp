/*
 * Fills the three tabs of the review dialog and measures or deletes the movie files behind them.
 * Initialize stores a tab's models and wires its grid once; Setup refills the cells each time the
 * tab is selected. A tapped movie cell reports to its grid, the tab looks up the model by index
 * and publishes a MovieChoice, and the dialog takes it from there. Tips cells open their dialog
 * themselves. The useful movie tab also shares its badge state with TutorialReviewBadgeManager,
 * which may be absent.
 */
#include "town/tutorial_review/tutorial_review_tabs.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/dialogs/tips/tips_properties.h"
#include "common/thumbnails/text_thumbnail.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/notices/common_badge.h"
#include "content/files/raw_asset.h"
#include "content/index/file_entry.h"
#include "core/objects/component_locator.h"
#include "core/system/server_date_time.h"
#include "engine/scene/component_registry.h"
#include "masterdata/tables/guides/tutorials.h"
#include "masterdata/tables/media/movies.h"
#include "media/movie/common_movie_player.h"
#include "town/tutorial_review/tutorial_review_badge_manager.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel::TutorialReview {
namespace {

// Keeps the first occurrence of each path, in order. Rows may share a file: for a, b, a with sizes
// 10, 20 and 10, the total has to be 30, not 40.
std::vector<std::string> DistinctDeviceFiles(const std::vector<std::string>& filePaths)
{
    std::vector<std::string> distinct;
    for (const std::string& path : filePaths)
        if (!Contains(distinct, path))
            distinct.push_back(path);
    return distinct;
}

// Takes every row of the table, not just those listed in the tab, so size and deletion also cover
// files whose rows are no longer shown.
template <class Data>
std::vector<std::string> FilePaths()
{
    return Select(Table<Data>().All(), [](const Row<Data>& row) { return row->FilePath; });
}

/// Shows the cells of `models`, as they are at each fill, each cell of type `Cell`.
template <class Cell, class Model>
void ShowGrid(const Handle<InfiniteGridScroll>& grid, const std::vector<Model>& models)
{
    // Tabs with no models never initialize their grid, so it must not be touched here.
    if (models.empty())
        return;
    // The models are captured by reference, so a change shows at the next fill. The vector must
    // outlive the binding: pass a member of the tab, not a temporary.
    grid->BindCells(Count(models), [&models](InfiniteGridCell& cell) {
        // Passes over a cell without the expected component or with an index beyond the current
        // list.
        if (const auto typed = cell.GetComponent<Cell>(); typed && cell.Index() < Count(models))
            typed->UpdateCell(models[cell.Index()]);
    });
    grid->Refresh();
}

void LoadThumbnail(MovieThumbnail& thumbnail, const IMovie& movie)
{
    thumbnail.Thumbnail()->LoadAssetBundle(movie.GetThumbnailPath(), true, true);
}

/// The size of what is on the device, and a trash button that offers itself only when there is something to delete.
void ShowDownloadSize(UILocalizationText& sizeText, CommonPushButton& trashButton, int64_t totalDownloadSize,
                      int digits)
{
    sizeText.Format(FileEntry::ReadableFormatSize(totalDownloadSize, digits));
    trashButton.SetInteractable(totalDownloadSize > 0);
    trashButton.SetColor(totalDownloadSize > 0);
}

} // namespace

// Counts only files that exist and have a device path; the rest add nothing.
int64_t TotalDownloadSize(const std::vector<std::string>& filePaths)
{
    int64_t total = 0;
    for (const std::string& path : DistinctDeviceFiles(filePaths))
        if (const RawAsset::FileInfo file = RawAsset::GetFileInfo(path); file.Exists && !file.DevicePath.empty())
            total += file.Size;
    return total;
}

// Uses the same test as TotalDownloadSize. Keep the two in step, since that total decides whether
// the trash button can be pressed.
void ClearDownloadedFiles(const std::vector<std::string>& filePaths)
{
    std::vector<std::string> devicePaths;
    for (const std::string& path : DistinctDeviceFiles(filePaths))
        if (const RawAsset::FileInfo file = RawAsset::GetFileInfo(path); file.Exists && !file.DevicePath.empty())
            devicePaths.push_back(file.DevicePath);
    RawAsset::ClearRawFiles(devicePaths);
}

// Cells

void TutorialReviewMovieCell::OnWake()
{
    movieThumbnail->PlayButton()->OnClickUp().Subscribe(this, [this] { OnPlay(); });
}

void TutorialReviewMovieCell::UpdateCell(const TutorialReviewMovie& model)
{
    // Kept for OnPlay, which has no access to the model. A cell can be filled again with another
    // model, so each object below is set for both the open and the closed case.
    isOpen = model.IsOpen;
    movieThumbnail->Badge()->SetActive(false);
    movieThumbnail->TitleText()->Set(model.Movie->Title);
    movieThumbnail->PlayIconObject()->SetActive(isOpen);
    movieThumbnail->Thumbnail()->SetActive(isOpen);
    movieThumbnail->NowPrintingThumbnailObject()->SetActive(!isOpen);
    // A closed movie shows the placeholder instead, so its thumbnail is not loaded.
    if (isOpen)
        LoadThumbnail(*movieThumbnail, *model.Movie);
}

void TutorialReviewMovieCell::OnPlay()
{
    if (isOpen)
        ReportTap();
}

void TutorialReviewTipsCell::OnWake()
{
    textThumbnail->TitleText()->SetLocalizationKey("TutorialReviewTipsCell-Title");
    textThumbnail->PlayButton()->OnClickUp().Subscribe(this, [this] { OnPlay(); });
}

void TutorialReviewTipsCell::UpdateCell(const TutorialReviewTips& model)
{
    tutorialTipsType = model.TipsType;
    textThumbnail->Badge()->SetActive(false);
    textThumbnail->TitleText()->Set(model.DisplayName);
    // A closed tip is blocked at the button, which is why OnPlay has no check of its own.
    textThumbnail->PlayButton()->SetInteractable(model.IsOpen);
}

void TutorialReviewTipsCell::OnPlay()
{
    const auto tips = New<TutorialTipsDialogProperties>();
    tips->SetTipsType(tutorialTipsType);
    tips->IsCommon = true;
    ViewDirector::Current().Push(ViewNames::TutorialTipsDialog, tips);
}

void UsefulMovieCell::OnWake()
{
    movieThumbnail->PlayButton()->OnClickUp().Subscribe(this, [this] { OnClick(); });
}

void UsefulMovieCell::UpdateCell(const UsefulMovieModel& model)
{
    movieThumbnail->Badge()->SetActive(model.IsBadge);
    movieThumbnail->TitleText()->Set(model.Movie->Title);
    // Listed useful movies have no closed state, so the play icon stays on.
    movieThumbnail->PlayIconObject()->SetActive(true);
    movieThumbnail->NowPrintingThumbnailObject()->SetActive(false);
    LoadThumbnail(*movieThumbnail, *model.Movie);
}

void UsefulMovieCell::OnClick()
{
    ReportTap();
}

// The tutorial movie tab

void TutorialReviewMovieTab::Initialize(std::vector<TutorialReviewMovie> list, int currentCount, int totalCount)
{
    models = std::move(list);
    movies.clear();
    // The playlist holds open movies only, so its positions differ from the grid's. With open,
    // closed, open, the third cell is the second playlist entry; that is why a choice carries the
    // movie's id and not an index.
    for (const TutorialReviewMovie& model : models)
        if (model.IsOpen)
            movies.push_back(model.Movie);
    movieCountText->Format(currentCount, totalCount);
    UpdateTotalDownloadSize();
    // The counts and the size are already shown at this point, so an empty tab still has correct
    // texts.
    if (models.empty())
        return;
    trashButton->OnClickUp().Subscribe(this, [this] { OnCheckTrash(); });
    gridScroll->Initialize();
    gridScroll->OnCellTapped().Subscribe(this, [this](int index) {
        // The index is a position in `models`, the list the cells are filled from.
        if (IsInRange(models, index) && models[static_cast<size_t>(index)].IsOpen)
            PlayMovie(*models[static_cast<size_t>(index)].Movie);
    });
}

void TutorialReviewMovieTab::Setup()
{
    if (IsValid())
        Refresh();
}

void TutorialReviewMovieTab::Refresh()
{
    ShowGrid<TutorialReviewMovieCell>(gridScroll, models);
}

int64_t TutorialReviewMovieTab::TotalDownloadSize() const
{
    // The qualifier is needed: inside the class, the member of the same name hides the free
    // function.
    return TutorialReview::TotalDownloadSize(FilePaths<TutorialMovieData>());
}

void TutorialReviewMovieTab::UpdateTotalDownloadSize()
{
    ShowDownloadSize(*downloadSizeText, *trashButton, TotalDownloadSize(), Digits);
}

void TutorialReviewMovieTab::PlayMovie(const TutorialMovieData& movie)
{
    movieChosen.Publish(MovieChoice{movie.Id, movies, movie.IsPreInstall});
}

void TutorialReviewMovieTab::OnCheckTrash()
{
    trashTapped.Publish();
}

void TutorialReviewMovieTab::OnTrash()
{
    // Only deletes. The size text and the button change at the next UpdateTotalDownloadSize.
    ClearDownloadedFiles(FilePaths<TutorialMovieData>());
}

// The tips tab

void TutorialReviewTipsTab::Initialize(std::vector<TutorialReviewTips> list, int currentCount, int totalCount)
{
    models = std::move(list);
    tipsCountText->Format(currentCount, totalCount);
    if (!models.empty())
        gridScroll->Initialize();
}

void TutorialReviewTipsTab::Setup()
{
    if (IsValid())
        Refresh();
}

void TutorialReviewTipsTab::Refresh()
{
    ShowGrid<TutorialReviewTipsCell>(gridScroll, models);
}

// The useful movie tab

void UsefulMovieTab::Initialize()
{
    const auto badges = ComponentLocator::GetOrNull<TutorialReviewBadgeManager>();
    models.clear();
    // Without a badge manager, each valid movie counts as not yet played.
    for (const auto& movie : OrderBy(Table<UsefulMovieData>().All(), &UsefulMovieData::Order))
        if (movie->IsValid())
            models.push_back({movie, !badges || badges->IsUsefulMovieBadgeOn(movie->Id)});
    // The return type is spelled out so that the list is made of IMovie rows, as MovieChoice takes
    // them, rather than UsefulMovieData rows.
    movies = Select(models, [](const UsefulMovieModel& model) -> Row<IMovie> { return model.Movie; });
    movieCountText->Format(Count(models));
    UpdateTotalDownloadSize();
    UpdateBadge();
    // Exactly one of the empty message and the grid is visible.
    goEmptyMessage->SetActive(models.empty());
    gridScroll->SetActive(!models.empty());
    if (models.empty())
        return;
    trashButton->OnClickUp().Subscribe(this, [this] { OnCheckTrash(); });
    gridScroll->Initialize();
    gridScroll->OnCellTapped().Subscribe(this, [this](int index) {
        if (IsInRange(models, index))
            OnClickUsefulMovieCell(models[static_cast<size_t>(index)].Movie->Id);
    });
}

void UsefulMovieTab::Setup()
{
    if (!IsValid())
        return;
    Refresh();
    // Looking at the tab turns off the menu's badge but not those of single movies. The check
    // keeps repeated selections from saving and publishing again when the badge is already off.
    if (const auto badges = ComponentLocator::GetOrNull<TutorialReviewBadgeManager>();
        badges && badges->IsGlobalMenuBadgeOn())
        badges->SetLastViewAt(ServerDateTime::Now());
}

void UsefulMovieTab::Refresh()
{
    ShowGrid<UsefulMovieCell>(gridScroll, models);
}

int64_t UsefulMovieTab::TotalDownloadSize() const
{
    return TutorialReview::TotalDownloadSize(FilePaths<UsefulMovieData>());
}

void UsefulMovieTab::UpdateTotalDownloadSize()
{
    ShowDownloadSize(*downloadSizeText, *trashButton, TotalDownloadSize(), Digits);
}

void UsefulMovieTab::PlayedMovie(int movieId)
{
    const auto model = std::find_if(models.begin(), models.end(),
                                    [movieId](const UsefulMovieModel& each) { return each.Movie->Id == movieId; });
    // An unknown id or a movie already marked as played changes nothing.
    if (model == models.end() || !model->IsBadge)
        return;
    // Without the manager, the badge goes out in this tab but nothing is stored.
    if (const auto badges = ComponentLocator::GetOrNull<TutorialReviewBadgeManager>())
        badges->AddPlayedMovieId(movieId);
    // Has to precede the two calls below, since both read the flag from the model.
    model->IsBadge = false;
    UpdateBadge();
    Refresh();
}

void UsefulMovieTab::OnClickUsefulMovieCell(int movieId)
{
    movieChosen.Publish(MovieChoice{movieId, movies, false});
}

void UsefulMovieTab::OnCheckTrash()
{
    trashTapped.Publish();
}

void UsefulMovieTab::OnTrash()
{
    ClearDownloadedFiles(FilePaths<UsefulMovieData>());
}

void UsefulMovieTab::UpdateBadge()
{
    // The tab's badge stays until the last movie is played: with three movies and two played, it
    // is still on.
    goBadge->SetActive(Any(models, &UsefulMovieModel::IsBadge));
}

REGISTER_COMPONENT(TutorialReviewMovieCell);
REGISTER_COMPONENT(TutorialReviewTipsCell);
REGISTER_COMPONENT(UsefulMovieCell);
REGISTER_COMPONENT(TutorialReviewMovieTab);
REGISTER_COMPONENT(TutorialReviewTipsTab);
REGISTER_COMPONENT(UsefulMovieTab);

} // namespace Orvel::TutorialReview
