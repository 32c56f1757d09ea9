#pragma once

#include "content/download/download_information.h"

namespace Orvel {

struct BattleMusicData;

namespace MusicSelect::Constants {

NAMED_ENUM(SortType, Number, Syllabary);

} // namespace MusicSelect::Constants

namespace MusicSelect {

/// One row of the music select's list.
class MusicCellModel {
public:
    MusicCellModel(const BattleMusicData& music, DownloadList downloadInformation, bool hasAssets);

    void ClearSelect() { IsSelect = IsPlaying = false; }

    int Id = 0;
    /// Also the key of the sort by number, as text.
    std::string NumberText;
    std::string Title;
    /// The cue of the preview.
    std::string SoundName;
    /// The reading, the key of the sort by syllabary.
    std::string SortName;
    bool IsVocal = false;
    bool IsSelect = false;
    bool IsPlaying = false;
    /// Of the preview, in seconds.
    float StartTime = 0;
    float EndTime = 0;
    bool HasAssets = false;
    DownloadList DownloadInformation;
};

/// The detail panel of one song.
class MusicDetailModel {
public:
    /// `detailFormatKey` takes the composers and the release date.
    MusicDetailModel(const BattleMusicData& music, DownloadList downloadInformation, bool hasAssets, bool hasSetList,
                     std::string_view detailFormatKey);

    int Id = 0;
    int ThumbnailId = 0;
    std::string Title;
    bool IsVocal = false;
    std::string Detail;
    /// The song is in the set list of a mode that is open to the player.
    bool HasSetList = false;
    DownloadList DownloadInformation;
    bool HasAssets = false;
};

using CellModels = std::vector<Ref<MusicCellModel>>;

/// Stable in both directions: equal keys keep the order that they had, also when descending. Keys compare as text, so
/// "10" comes before "9".
CellModels OrderBySortOrder(bool isAscending, const CellModels& models, Constants::SortType sortType);

/// What the size line shows: the song's files with them present, and otherwise what is still to fetch beside what is
/// there, in whole bytes summed in single precision.
int64_t DetailAssetSize(const DownloadList& downloadInformation, bool hasAssets, int musicId);
/// What the song has still to fetch.
int64_t MissingDownloadSize(int musicId);
/// The download entries of one song, each once.
DownloadList SongBundles(int musicId);
/// The files of a song that no other song of the player needs: a hall and its shared bundles stay while another owned
/// song lists them.
DownloadList FilesOnlyThisSongNeeds(int musicId, const std::vector<int>& ownedMusicIds);

} // namespace MusicSelect

} // namespace Orvel
