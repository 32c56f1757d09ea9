/*
 * Answers the questions that come before a download: which files are needed, whether to ask the
 * player, whether there is room, and which licensed songs have run out. Nothing is fetched here,
 * and the only state is the stored choice about asking. GetExpireBgm makes the list that IsExpire
 * takes, so one lookup can serve a whole run of files.
 */
#include "common/downloads/dlc_utility.h"

#include "base/containers/collections.h"
#include "common/dialogs/common_dialog_properties.h"
#include "content/index/file_entry.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/services/device.h"
#include "engine/storage/stored_settings.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/media/music.h"
#include "masterdata/tables/media/sounds.h"
#include "network/entities/player/player_set_list_entity.h"
#include "view/view_director.h"

namespace Orvel {
namespace {

constexpr int64_t BytesPerMegabyte = 1'000'000;
// Compared with the start of the path, and with case: Sounds/BGM/a counts, Other/Sounds/BGM/a does
// not.
constexpr std::string_view CountTargetPrefixes[] = {"Sounds/BGM/", "Movies/"};

} // namespace

bool DlcUtility::IsSkipConfirmed()
{
    // The fallback of 1 makes skipping the choice of a player who has never set it.
    return StoredSettings::GetInt(StoredSettingsKeys::SkipDlcConfirm, 1) != 0;
}

void DlcUtility::SetIsSkipConfirmed(bool value)
{
    StoredSettings::SetInt(StoredSettingsKeys::SkipDlcConfirm, value ? 1 : 0);
}

bool DlcUtility::IsSkipDownloadConfirm(int64_t bytes)
{
    // The limit itself already asks: 20,971,519 bytes can go through without a question,
    // 20,971,520 cannot.
    return IsSkipConfirmed() && bytes < DownloadConfirmBytes;
}

int64_t DlcUtility::AvailableSpaceInBytes()
{
    return Device::FreeStorageMegabytes() * BytesPerMegabyte;
}

bool DlcUtility::CheckAvailableSpace(int64_t bytes)
{
    // An exact fit is enough. Otherwise the dialog is pushed and false comes back at once, without
    // waiting for the player to close it.
    if (AvailableSpaceInBytes() >= bytes)
        return true;

    const auto box = New<CommonDialogProperties>();
    box->SetIsMountDialog(true);
    box->SetTitle(LocalizationText::Get("dialog_title_confirm"));
    box->SetMessage(LocalizationText::Format("StorageNotAvairableMessage", WithUnitString(bytes)));
    box->SetPrimaryButton(LocalizationText::Get("dialog_button_ok"));
    // The question may have been asked from a layer that lies above the ordinary dialogs.
    box->SetIsFrontTop(true);
    ViewDirector::Current().Push(ViewNames::CommonDialog, box);
    return false;
}

DlcUtility::DlcCheck DlcUtility::CheckDlc(const std::vector<DlcRequiredTimingType>& timings, const DownloadList& others)
{
    DownloadList entries = Distinct(Concat(ToDownloadInfoList(Table<DlcRequiredData>().All(), timings), others),
                                    &DownloadInformation::Identity);
    // Braced values are evaluated from left to right, so the emptiness is read before entries is
    // moved out.
    return {!entries.empty(), std::move(entries)};
}

DlcUtility::DlcCheck DlcUtility::CheckDlc(DlcRequiredTimingType timing, const DownloadList& others)
{
    return CheckDlc(std::vector{timing}, others);
}

bool JasracUtility::IsCountTarget(std::string_view path)
{
    return Any(CountTargetPrefixes, [path](std::string_view prefix) { return path.starts_with(prefix); });
}

Rows<ExpireBgmData> JasracUtility::GetExpireBgm()
{
    // Without this entity no song counts as owned, so ownership then keeps nothing off the list.
    const auto setList = EntityRepository::GetOrNull<PlayerSetListEntity>();
    return Table<ExpireBgmData>().Where([&](const ExpireBgmData& row) {
        // A row whose ResourceId is the sound of no battle song is left out; for the others, the
        // song found here gives the id by which ownership is looked up.
        const auto music = Table<BattleMusicData>().FirstWhere(&BattleMusicData::SoundName, row.ResourceId);
        return music && !row.IsValidEndAt() && !(setList && setList->HasMusic(music->Id));
    });
}

bool JasracUtility::IsExpire(const Rows<ExpireBgmData>& expired, const DownloadInformation& entry)
{
    return entry.Type == AssetType::RawAsset && IsCountTarget(entry.OriginalPath) &&
           AnyEquals(expired, &ExpireBgmData::ResourceId, entry.FileName());
}

} // namespace Orvel
