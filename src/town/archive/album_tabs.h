/*
 * Declares the album's three tabs, the cells of the movie and voice lists, and the helpers that
 * measure and delete movie files. A tab is filled by Initialize and then drawn by Setup, in that
 * order; it keeps the list it was given, and Refresh redraws from it. The movie tab also answers
 * its owner through two streams, because it neither plays a downloaded file nor measures the files
 * left on the device.
 */
#pragma once

#include "engine/reactive/stream.h"
#include "masterdata/tables/media/movies.h"
#include "masterdata/tables/media/photos.h"
#include "masterdata/units/voice.h"
#include "town/archive/album_models.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {
class CommonPushButton;
class InfiniteGridScroll;
class StretchMarqueeText;
class MovieThumbnail;
class Text;
class TextThumbnail;
class UILocalizationText;
} // namespace Orvel

namespace Orvel::Archive {

class ArchiveStillArea;

/// Every file of these movies that is on the device, each path once.
int64_t MovieTotalDownloadSize(const Rows<IMovie>& movies);
/// Deletes those files, going on past one that fails.
void ClearMovieFiles(const Rows<IMovie>& movies);
// Every row of the member movie table, obtained or not and whoever it belongs to.
Rows<IMovie> AllMemberMovies();
// The same for the table of extra movies, which is separate.
Rows<IMovie> AllExtraMovies();

// A movie in the list. Its play button only reports the tap; whether the movie may be played is
// decided by the tab.
class ArchiveAlbumMovieCell final : public InfiniteGridCell {
public:
    void UpdateCell(const ArchiveMovieModel& model);

private:
    void OnWake() override;

    Handle<MovieThumbnail> movieThumbnail;
    FIELDS(movieThumbnail)
};

/// A member's movies, those of no member, or the extra movies.
class ArchiveAlbumMovieTab final : public Component {
public:
    static constexpr int Digits = 0;

    // Call before Setup. The counts and the size are shown as given, not worked out from `list`,
    // so the caller has to keep them in agreement with it.
    void Initialize(std::vector<ArchiveMovieModel> list, MovieType type, int memberId, const std::string& name,
                    int currentMovieCount, int totalMovieCount, int64_t totalDownloadSize, bool isExtraMovie);
    void Setup();
    void Refresh();
    // Call again after a download or a deletion, as the tab does not measure the files itself. A
    // size of 0 greys the trash button.
    void UpdateTotalDownloadSize(int64_t totalDownloadSize);

    /// The movie last asked for.
    int SelectId() const { return selectId; }
    /// The movies that can be played, handed to the player.
    const Rows<IMovie>& Movies() const { return movies; }
    /// The movie asked for has been downloaded to this path, to be played.
    Stream<std::string> OnDownloaded() const { return downloaded; }
    /// The player has had the tab's downloaded movies deleted.
    Stream<> OnCacheCleared() const { return cacheCleared; }

private:
    // Ignores an id that is not among `movies`.
    void PlayMovie(int movieId);
    void AskCacheClear();

    Handle<Text> characterName;
    Handle<UILocalizationText> downloadSizeText;
    Handle<InfiniteGridScroll> gridScroll;
    Handle<CommonPushButton> trashButton;
    Handle<UILocalizationText> movieCountText;
    Handle<EngineObject> header;
    Handle<EngineObject> movieCount;
    Handle<EngineObject> emptyObject;
    // Localization keys, not the texts themselves; they are looked up each time the question is
    // asked.
    std::string cacheClearTitleKey;
    std::string cacheClearKey;
    FIELDS(characterName, downloadSizeText, gridScroll, trashButton, movieCountText, header, movieCount, emptyObject,
           cacheClearTitleKey, cacheClearKey)

    std::vector<ArchiveMovieModel> models;
    MovieType movieType{};
    Subject<std::string> downloaded;
    Subject<> cacheCleared;
    int characterId = 0;
    // Chooses the badge list a played movie is recorded in and the table whose files are deleted.
    bool isExtraMovieMode = false;
    // Stays 0 until a playable movie is tapped.
    int selectId = 0;
    // Drawn from `models` by Initialize: the obtained movies that match the member or type, or the
    // whole list for extra movies.
    Rows<IMovie> movies;
};

// A voice in the list. It plays itself and reports the tap afterwards, unlike a movie cell.
class ArchiveAlbumVoiceCell final : public InfiniteGridCell {
public:
    void UpdateCell(const ArchiveVoiceModel& shown);

private:
    void OnWake() override;
    void Play();

    Handle<TextThumbnail> textThumbnail;
    FIELDS(textThumbnail)

    std::optional<ArchiveVoiceModel> model;
};

// The voices of one album. It keeps no selection: a tap just redraws the list and its badge.
class ArchiveAlbumVoiceTab final : public Component {
public:
    void Initialize(std::vector<ArchiveVoiceModel> list, VoiceType type, int memberId, const std::string& name,
                    int currentCount, int totalCount);
    void Setup();
    void Refresh();

private:
    Handle<Text> characterName;
    Handle<InfiniteGridScroll> gridScroll;
    Handle<UILocalizationText> voiceCountText;
    FIELDS(characterName, gridScroll, voiceCountText)

    std::vector<ArchiveVoiceModel> models;
    VoiceType voiceType{};
    int characterId = 0;
};

// The stills of one album, with one of them previewed large above its number, title and zoom
// button.
class ArchiveAlbumStillTab final : public Component {
public:
    void Initialize(std::vector<ArchiveStillModel> list, PhotoType type, int memberId, const std::string& name,
                    int currentStillCount, int totalStillCount);
    void Setup();
    void Refresh();

private:
    // `isInitialize` is true for the pick made by Setup, which shows the still without marking it
    // seen.
    void OnSelect(int id, bool isInitialize);
    void Zoom();

    Handle<Text> characterName;
    Handle<StretchMarqueeText> title;
    Handle<Text> numberText;
    Handle<ArchiveStillArea> stillArea;
    Handle<CommonPushButton> zoomButton;
    Handle<UILocalizationText> stillCountText;
    Handle<InfiniteGridScroll> gridScroll;
    Handle<EngineObject> emptyObject;
    FIELDS(characterName, title, numberText, stillArea, zoomButton, stillCountText, gridScroll, emptyObject)

    std::vector<ArchiveStillModel> models;
    // The id of the previewed still, not its index.
    int selectId = 0;
    PhotoType photoType{};
    int characterId = 0;
};

} // namespace Orvel::Archive
