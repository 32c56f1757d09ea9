/*
 * Builds the data that the music select shows for a song, orders its list, and works out which
 * files a song has, lacks or alone needs. The two models copy what they use from the music row and
 * take over the download list handed to them. The functions keep no state between calls. Files
 * looked up by music id are made distinct by identity first, so a file listed twice counts once.
 */
#include "town/member/set_list/music_select_models.h"

#include "base/containers/collections.h"
#include "core/system/server_date_time.h"
#include "engine/text/collation.h"
#include "masterdata/download_requirements.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/media/music.h"

namespace Orvel::MusicSelect {
namespace {

// The running sum is a float, so past 16,777,216 it cannot hold every whole number: 16,777,217
// comes out as 16,777,216. An empty list gives 0.
float SizeSum(const DownloadList& entries)
{
    float sum = 0;
    for (const auto& entry : entries)
        sum += static_cast<float>(entry->Size);
    return sum;
}

} // namespace

MusicCellModel::MusicCellModel(const BattleMusicData& music, DownloadList downloadInformation, bool hasAssets)
    : Id(music.Id),
      NumberText(music.Number),
      Title(music.Title),
      SoundName(music.SoundName),
      SortName(music.SortName),
      IsVocal(music.IsVocal),
      StartTime(music.StartTime),
      EndTime(music.EndTime),
      HasAssets(hasAssets),
      DownloadInformation(std::move(downloadInformation))
{
}

MusicDetailModel::MusicDetailModel(const BattleMusicData& music, DownloadList downloadInformation, bool hasAssets,
                                   bool hasSetList, std::string_view detailFormatKey)
    : Id(music.Id),
      ThumbnailId(music.ThumbnailId),
      Title(music.Title),
      IsVocal(music.IsVocal),
      Detail(LocalizationText::Format(detailFormatKey, music.Composers,
                                      ServerDateTime::MoveToServerTimeZone(music.ReleaseDate))),
      HasSetList(hasSetList),
      DownloadInformation(std::move(downloadInformation)),
      HasAssets(hasAssets)
{
}

CellModels OrderBySortOrder(bool isAscending, const CellModels& models, Constants::SortType sortType)
{
    // Without the written return type the lambda would copy a string for each key it gives.
    const auto keyOf = [sortType](const Ref<MusicCellModel>& model) -> const std::string& {
        return sortType == Constants::SortType::Number ? model->NumberText : model->SortName;
    };
    // Equal keys keep their places by their index, which makes the order stable in both directions.
    std::vector<size_t> order(models.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Sorts indices and leaves the models alone. Names B, A, B give 1, 0, 2 ascending and 0, 2, 1
    // descending.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const int compared = CompareCollated(keyOf(models[a]), keyOf(models[b]));
        if (compared != 0)
            return isAscending ? compared < 0 : compared > 0;
        return a < b;
    });
    return Select(order, [&](size_t index) { return models[index]; });
}

int64_t MissingDownloadSize(int musicId)
{
    const auto missing = Distinct(ToDownloadInfoList(ItemType::music, musicId), &DownloadInformation::Identity);
    return Sum(missing, &DownloadInformation::Size);
}

int64_t DetailAssetSize(const DownloadList& downloadInformation, bool hasAssets, int musicId)
{
    const float present = SizeSum(downloadInformation);
    if (hasAssets)
        return static_cast<int64_t>(present);
    // The lookup is made only without the assets. The result is the distance between the two sums,
    // never negative: 300 listed and 100 looked up give 200, and 0 and 100 give 100.
    const float missing =
        SizeSum(Distinct(ToDownloadInfoList(ItemType::music, musicId), &DownloadInformation::Identity));
    return static_cast<int64_t>(std::abs(present - missing));
}

DownloadList SongBundles(int musicId)
{
    return Distinct(ToPossessedBundleInformation(ItemType::music, musicId), &DownloadInformation::Identity);
}

DownloadList FilesOnlyThisSongNeeds(int musicId, const std::vector<int>& ownedMusicIds)
{
    DownloadList needed;
    for (const int other : ownedMusicIds) {
        // The song itself must be left out, or it would claim all its own files. Owned ids without
        // a music row claim nothing.
        if (other != musicId && Table<BattleMusicData>().FirstOrDefault(other))
            Append(needed, SongBundles(other));
    }
    // Entries are compared by value, as two songs may hold separate objects for one file. If this
    // song lists A and B and another lists B, only A is left.
    return Where(SongBundles(musicId), [&](const Ref<DownloadInformation>& entry) {
        return !Any(needed, [&](const Ref<DownloadInformation>& other) { return *other == *entry; });
    });
}

} // namespace Orvel::MusicSelect
