#pragma once

#include "base/enum.h"
#include "engine/reactive/stream.h"
#include "masterdata/row_interfaces.h"
#include "masterdata/table.h"
#include "masterdata/tables/guides/tutorial_types.h"
#include "ui/scroll/scroll_settings.h"

#include <functional>

namespace Orvel {

class CommonPushButton;
class EngineObject;
class InfiniteGridScroll;
class MovieThumbnail;
class TextThumbnail;
class UILocalizationText;
struct TutorialMovieData;
struct UsefulMovieData;

namespace TutorialReview {

/// The pages of the dialog, in their order.
NAMED_ENUM(TabType, UsefulMovie, TutorialMovie, TutorialTips);

/// A movie that the player chose to play, with the tab's movies that the player can go on to from it.
struct MovieChoice {
    int MovieId = 0;
    Rows<IMovie> Movies;
    bool IsPreInstallMovie = false;
};

struct TutorialReviewMovie {
    Row<TutorialMovieData> Movie;
    bool IsOpen = false;
};

struct TutorialReviewTips {
    TutorialTipsType TipsType{};
    std::string DisplayName;
    bool IsOpen = false;
};

struct UsefulMovieModel {
    Row<UsefulMovieData> Movie;
    /// Not played yet.
    bool IsBadge = false;
};

/// The bytes that these files take on the device, each counted once; a file that the index lacks is not there.
int64_t TotalDownloadSize(const std::vector<std::string>& filePaths);
/// Deletes those of these files that are on the device.
void ClearDownloadedFiles(const std::vector<std::string>& filePaths);

class TutorialReviewMovieCell final : public InfiniteGridCell {
public:
    void OnWake() override;
    void UpdateCell(const TutorialReviewMovie& model);

private:
    void OnPlay();

    Handle<MovieThumbnail> movieThumbnail;
    FIELDS(movieThumbnail)

    bool isOpen = false;
};

class TutorialReviewTipsCell final : public InfiniteGridCell {
public:
    void OnWake() override;
    void UpdateCell(const TutorialReviewTips& model);

private:
    void OnPlay();

    Handle<TextThumbnail> textThumbnail;
    FIELDS(textThumbnail)

    TutorialTipsType tutorialTipsType{};
};

class UsefulMovieCell final : public InfiniteGridCell {
public:
    void OnWake() override;
    void UpdateCell(const UsefulMovieModel& model);

private:
    void OnClick();

    Handle<MovieThumbnail> movieThumbnail;
    FIELDS(movieThumbnail)
};

/// The tutorial movies: the open ones play, the size of those downloaded shows, and they can be deleted.
class TutorialReviewMovieTab final : public Component {
public:
    static constexpr int Digits = 0;

    void Initialize(std::vector<TutorialReviewMovie> list, int currentCount, int totalCount);
    void Setup();
    void Refresh();
    bool IsValid() const { return !models.empty(); }
    int64_t TotalDownloadSize() const;
    void UpdateTotalDownloadSize();
    void PlayMovie(const TutorialMovieData& movie);
    void OnCheckTrash();
    void OnTrash();
    /// The trash button was tapped: `OnTrash` deletes the tab's downloaded movies once the player agrees.
    Stream<> OnTrashTapped() const { return trashTapped; }
    /// An open movie's cell was tapped.
    Stream<MovieChoice> OnMovieChosen() const { return movieChosen; }

private:
    Handle<UILocalizationText> movieCountText;
    Handle<UILocalizationText> downloadSizeText;
    Handle<CommonPushButton> trashButton;
    Handle<InfiniteGridScroll> gridScroll;
    FIELDS(movieCountText, downloadSizeText, trashButton, gridScroll)

    std::vector<TutorialReviewMovie> models;
    Rows<IMovie> movies;
    Subject<> trashTapped;
    Subject<MovieChoice> movieChosen;
};

class TutorialReviewTipsTab final : public Component {
public:
    void Initialize(std::vector<TutorialReviewTips> list, int currentCount, int totalCount);
    void Setup();
    void Refresh();
    bool IsValid() const { return !models.empty(); }

private:
    Handle<UILocalizationText> tipsCountText;
    Handle<InfiniteGridScroll> gridScroll;
    FIELDS(tipsCountText, gridScroll)

    std::vector<TutorialReviewTips> models;
};

/// The useful movies that have started, each marked until it has been played.
class UsefulMovieTab final : public Component {
public:
    static constexpr int Digits = 0;

    void Initialize();
    void Setup();
    void Refresh();
    bool IsValid() const { return !models.empty(); }
    int64_t TotalDownloadSize() const;
    void UpdateTotalDownloadSize();
    /// Puts out the mark of the movie that the player has just closed.
    void PlayedMovie(int movieId);
    void OnClickUsefulMovieCell(int movieId);
    void OnCheckTrash();
    void OnTrash();
    /// The trash button was tapped: `OnTrash` deletes the tab's downloaded movies once the player agrees.
    Stream<> OnTrashTapped() const { return trashTapped; }
    /// A movie's cell was tapped.
    Stream<MovieChoice> OnMovieChosen() const { return movieChosen; }
    /// The mark that rides on the tab's button.
    Handle<EngineObject> TabBadge() const { return goBadge; }

private:
    void UpdateBadge();

    Handle<UILocalizationText> movieCountText;
    Handle<UILocalizationText> downloadSizeText;
    Handle<CommonPushButton> trashButton;
    Handle<InfiniteGridScroll> gridScroll;
    Handle<EngineObject> goBadge;
    Handle<EngineObject> goEmptyMessage;
    FIELDS(movieCountText, downloadSizeText, trashButton, gridScroll, goBadge, goEmptyMessage)

    std::vector<UsefulMovieModel> models;
    Rows<IMovie> movies;
    Subject<> trashTapped;
    Subject<MovieChoice> movieChosen;
};

} // namespace TutorialReview

} // namespace Orvel
