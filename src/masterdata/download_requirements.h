#pragma once

#include "base/time/date_time.h"
#include "content/download/download_information.h"
#include "masterdata/item_type.h"
#include "masterdata/table.h"

namespace Orvel {

NAMED_ENUM(DlcAssetType, Bundle = 1, Scene = 2, Raw = 3, Scrambled = 4);

/// The stage of the game that needs some content. `All` is one more stage, the full download, and not their union.
NAMED_ENUM(DlcRequiredTimingType, Boot = 1, Title = 2, Tutorial = 3, JasracMusic = 4, All = 5, TutorialFull = 6,
           TutorialMinimum = 7);

NAMED_ENUM(DlcGroupType, None = 1, CommonCharacterSlide = 2);

/// Content that must be on the device before a stage of the game can run.
struct DlcRequiredData : MasterRow {
    static constexpr std::string_view TableName = "xls:///client_resource/*client_resource.xlsx#dlc_required";
    std::string Path;
    Orvel::DlcAssetType DlcAssetType{};
    Orvel::DlcRequiredTimingType DlcRequiredTimingType{};
    /// The higher is downloaded first. 0 is downloaded last, in random order.
    int Priority = 0;
    Orvel::DlcGroupType DlcGroupType{};
    FIELDS(Path, DlcAssetType, DlcRequiredTimingType, Priority, DlcGroupType)
};

/// Content that every item of a kind needs before it can be shown.
struct DlcItemToDownloadAssetsData : MasterRow {
    static constexpr std::string_view TableName = "xls:///client_resource/*client_resource.xlsx#アイテム依存アセット";
    Orvel::ItemType ItemType{};
    /// A template. A song fills in its dance and its stage's two names, and a still its picture.
    std::string Path;
    Orvel::DlcAssetType DlcAssetType{};
    FIELDS(ItemType, Path, DlcAssetType)
};

/// Has the title screen delete a folder of downloaded files once, when the date is later than its last clearing.
struct ClearDlcTriggerData : MasterRow {
    static constexpr std::string_view TableName = "xls:///client_resource/*client_resource.xlsx#clear_dlc_trigger";
    int Id = 0;
    std::string Path;
    DateTime ClearTriggerAt;
    FIELDS(Id, Path, ClearTriggerAt)
};

/// The lists hold what is still to download, each file once.

/// Throws for a value that has no name.
AssetType ToWarehouseType(DlcAssetType type);

/// Prioritised content first, then the rest in random order.
DownloadList ToDownloadInfoList(const Rows<DlcRequiredData>& rows, const std::vector<DlcRequiredTimingType>& timings);
DownloadList ToDownloadInfoList(const Rows<DlcRequiredData>& rows, DlcRequiredTimingType timing);
/// `moreDownloadInformation` is shuffled in with the content that has no priority.
DownloadList ToDownloadInfoListConcat(const Rows<DlcRequiredData>& rows, DlcRequiredTimingType timing,
                                      const DownloadList& moreDownloadInformation);
/// In the order of the rows.
DownloadList ToDownloadInfoList(const Rows<DlcRequiredData>& rows, DlcGroupType group);

int64_t GetTotalSizeInBytes(const DownloadList& entries);

/// What a song or a still has yet to download, repeats and all. Empty for every other kind.
DownloadList ToDownloadInfoList(ItemType type, int id);
/// The bundles of a song, whether they are on the device or not.
DownloadList ToPossessedBundleInformation(ItemType type, int musicId);
bool HasMusicAssets(ItemType type, int musicId);

} // namespace Orvel
