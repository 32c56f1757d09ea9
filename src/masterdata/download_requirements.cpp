/*
 * Turns master rows into lists of files to fetch. Required rows are filtered by timing or group,
 * resolved to entries by the Indexer, and reduced to one entry per identity; those chosen by
 * timing are also ordered by priority. Songs and stills go another way: the asset rows of their
 * kind hold path templates, which are filled with names from the item's own row before the Indexer
 * is asked. Whether a song is present is judged by its bundles alone.
 */
#include "masterdata/download_requirements.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "base/numbers/random.h"
#include "base/text/format.h"
#include "content/index/indexer.h"
#include "masterdata/table_registry.h"
#include "masterdata/tables/media/music.h"
#include "masterdata/tables/media/photos.h"

namespace Orvel {

MASTER_TABLE(ClearDlcTrigger);
MASTER_TABLE(DlcItemToDownloadAssets);
MASTER_TABLE(DlcRequired);

namespace {

DownloadList MissingFilesOf(const Row<DlcRequiredData>& row)
{
    return Indexer::GetDownloadInfoList(row->Path, ToWarehouseType(row->DlcAssetType));
}

DownloadList EachOnce(const DownloadList& entries)
{
    return Distinct(entries, &DownloadInformation::Identity);
}

DownloadList InDownloadOrder(const Rows<DlcRequiredData>& rows, const std::vector<DlcRequiredTimingType>& timings,
                             const DownloadList& more)
{
    const auto isWanted = [&](const Row<DlcRequiredData>& row) {
        return Contains(timings, row->DlcRequiredTimingType);
    };
    DownloadList prioritised;
    DownloadList rest;
    // Rows of priority 5, 0 and 3 give the files of 5, then those of 3; the files of the 0 row
    // wait in `rest` to be shuffled with `more`.
    for (const auto& row : OrderByDescending(Where(rows, isWanted), &DlcRequiredData::Priority)) {
        for (const auto& entry : MissingFilesOf(row)) {
            // Each entry takes over its row's priority, while the entries of `more` keep the one
            // they came with.
            entry->Priority = row->Priority;
            (row->Priority == 0 ? rest : prioritised).push_back(entry);
        }
    }
    // The key ignores the entry, so sorting by it shuffles the list.
    const auto atRandom = [](const auto&) { return Random::Range(0, std::numeric_limits<int32_t>::max()); };
    // Repeats are removed over the joined list, since the same file can come from two rows, or
    // from a row and from `more`.
    return EachOnce(Concat(prioritised, OrderBy(Concat(rest, more), atRandom)));
}

Rows<DlcItemToDownloadAssetsData> AssetsOf(ItemType type)
{
    return Table<DlcItemToDownloadAssetsData>().Where(&DlcItemToDownloadAssetsData::ItemType, type);
}

Row<StageResourceData> StageOf(const BattleMusicData& music)
{
    // A song's StageResourceId needs a matching row, as the callers read the stage's names without
    // a check.
    return First(Table<StageResourceData>().Where(&StageResourceData::Id, music.StageResourceId));
}

// The arguments go unchanged into the template of each asset row of the kind, so their order is
// part of the contract with the table: for a song, the animation, the main scene, then the sub
// prefab.
template <class... Args>
DownloadList MissingItemFiles(ItemType type, const Args&... pathArguments)
{
    return SelectMany(AssetsOf(type), [&](const Row<DlcItemToDownloadAssetsData>& asset) {
        return Indexer::GetDownloadInfoList(Format(asset->Path, pathArguments...),
                                            ToWarehouseType(asset->DlcAssetType));
    });
}

DownloadList MissingMusicFiles(int id)
{
    const auto music = Table<BattleMusicData>().FirstOrDefaultWithErrorLog(id);
    // An empty AnimationId counts as no song, because the templates would otherwise be filled with
    // an empty name and give paths that belong to no song.
    if (!music || music->AnimationId.empty()) {
        LogError("No song to download. BattleMusic.Id => {}", id);
        return {};
    }
    const auto stage = StageOf(*music);
    return MissingItemFiles(ItemType::music, music->AnimationId, stage->MainSceneName, stage->SubPrefabName);
}

DownloadList MissingStillFiles(int id)
{
    const auto photo = Table<PhotoData>().FirstOrDefaultWithErrorLog(id);
    if (!photo || photo->ResourceId.empty()) {
        LogError("No still to download. ResourceId.Id => {0}", id);
        return {};
    }
    return MissingItemFiles(ItemType::still, photo->ResourceId);
}

} // namespace

AssetType ToWarehouseType(DlcAssetType type)
{
    switch (type) {
    case DlcAssetType::Bundle: return AssetType::AssetInBundle;
    case DlcAssetType::Scene: return AssetType::SceneInBundle;
    case DlcAssetType::Raw: return AssetType::RawAsset;
    case DlcAssetType::Scrambled: return AssetType::ScrambledAsset;
    }
    throw std::invalid_argument("Invalid DlcAssetType");
}

DownloadList ToDownloadInfoList(const Rows<DlcRequiredData>& rows, const std::vector<DlcRequiredTimingType>& timings)
{
    return InDownloadOrder(rows, timings, {});
}

DownloadList ToDownloadInfoList(const Rows<DlcRequiredData>& rows, DlcRequiredTimingType timing)
{
    return InDownloadOrder(rows, {timing}, {});
}

DownloadList ToDownloadInfoListConcat(const Rows<DlcRequiredData>& rows, DlcRequiredTimingType timing,
                                      const DownloadList& moreDownloadInformation)
{
    return InDownloadOrder(rows, {timing}, moreDownloadInformation);
}

DownloadList ToDownloadInfoList(const Rows<DlcRequiredData>& rows, DlcGroupType group)
{
    const auto isInGroup = [&](const Row<DlcRequiredData>& row) { return row->DlcGroupType == group; };
    // Timing and priority play no part here, and the entries' own Priority is left as it was.
    return EachOnce(SelectMany(Where(rows, isInGroup), MissingFilesOf));
}

int64_t GetTotalSizeInBytes(const DownloadList& entries)
{
    return Sum(entries, &DownloadInformation::Size);
}

DownloadList ToDownloadInfoList(ItemType type, int id)
{
    switch (type) {
    case ItemType::music: return MissingMusicFiles(id);
    case ItemType::still: return MissingStillFiles(id);
    default: return {};
    }
}

DownloadList ToPossessedBundleInformation(ItemType, int musicId)
{
    const auto music = Table<BattleMusicData>().FirstOrDefaultWithErrorLog(musicId);
    if (!music)
        return {};
    const auto stage = StageOf(*music);
    // The templates take the same arguments in the same order as in MissingMusicFiles, so both
    // lists speak of the same paths.
    DownloadList bundles;
    for (const auto& asset : AssetsOf(ItemType::music)) {
        // Rows for scenes, raw files and scrambled files are passed over, so HasMusicAssets does
        // not notice when one of those is absent.
        if (asset->DlcAssetType == DlcAssetType::Bundle)
            Append(bundles, Indexer::GetBundleDownloadInformation(
                                Format(asset->Path, music->AnimationId, stage->MainSceneName, stage->SubPrefabName)));
    }
    return EachOnce(bundles);
}

bool HasMusicAssets(ItemType type, int musicId)
{
    // ToPossessedBundleInformation looks up any id as a song whatever the type, so this check
    // keeps the id of another kind from being answered for a song that shares its number.
    if (type != ItemType::music) {
        LogError("Only ItemType.music is supported");
        return false;
    }
    return HasAsset(ToPossessedBundleInformation(type, musicId));
}

} // namespace Orvel
