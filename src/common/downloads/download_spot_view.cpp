/*
 * Brings in missing files over the current screen and then calls back. Each public entry works out
 * a list of files and hands it to Request, which completes at once when the list is empty and
 * otherwise goes through OpenDialog, with or without a question, to StartDownload. OnUpdate then
 * polls the downloader and passes progress to the overlay, and OnComplete resets the view and runs
 * the callback. The file list, the flag and the callback belong to the one current request.
 */
#include "common/downloads/download_spot_view.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/downloads/dlc_utility.h"
#include "common/widgets/dialogs/download_confirm_dialogs.h"
#include "content/index/indexer.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/image.h"
#include "masterdata/common_setting.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/media/music.h"
#include "messages/suppress_messages.h"
#include "network/apis/player/item_records.h"
#include "view/effects/blurred_capture.h"
#include "view/overlays/overlay_objects.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

constexpr std::string_view ItemMessageKey = "DownloadSpotView-ConfirmMessage";
constexpr std::string_view MusicMessageKey = "DownloadSpotView-ConfirmMessage2";

DownloadList MissingPvpMusicFiles()
{
    const int id = ToValue(CommonSettingType::pvp_music_id);
    const auto music = Table<BattleMusicData>().FirstOrDefaultWithErrorLog(id);
    // The song must have both an animation and a sound. One that lacks either is logged and gives
    // an empty list, so the request still completes and calls back.
    if (music && !music->AnimationId.empty() && !music->SoundName.empty())
        return ToDownloadInfoList(ItemType::music, id);
    LogError("No song to download. BattleMusic.Id => {0}", id);
    return {};
}

} // namespace

void DownloadSpotView::OnWake()
{
    bgImage->SetActive(false);
    blurredScreen->SetActive(false);
    // The dialog's closing is the signal to start, and the files wait in downloadInfomation until
    // then.
    dialog->OnClosedDialog.Subscribe(this, [this] { StartDownload(); });
}

void DownloadSpotView::DownloadIfNeeded(const std::vector<Ref<ItemUpdatedItem>>& items, Owner owner, Callback onFinish)
{
    const auto toPair = [](const Ref<ItemUpdatedItem>& item) { return ItemPair{ItemType(item->type), item->id}; };
    DownloadIfNeeded(Select(items, toPair), owner, std::move(onFinish));
}

void DownloadSpotView::DownloadIfNeeded(const std::vector<ItemPair>& items, Owner owner, Callback onFinish)
{
    const auto missingOf = [](const ItemPair& item) { return ToDownloadInfoList(item.type, item.id); };
    Request(SelectMany(items, missingOf), ItemMessageKey, owner, std::move(onFinish));
}

void DownloadSpotView::DownloadIfNeeded(std::string_view viewName, Owner owner, Callback onFinish)
{
    // Any other view gives an empty list, so its callback runs before this call returns.
    const DownloadList missing = viewName == ViewNames::TownPvpTop ? MissingPvpMusicFiles() : DownloadList();
    Request(missing, MusicMessageKey, owner, std::move(onFinish));
}

void DownloadSpotView::DownloadLinkedToMusicIfNeeded(int musicId, Owner owner, Callback onFinish)
{
    Request(ToDownloadInfoList(ItemType::music, musicId), MusicMessageKey, owner, std::move(onFinish));
}

void DownloadSpotView::Request(const DownloadList& missing, std::string_view messageKey, Owner owner, Callback onFinish)
{
    // An absent callback stays null instead of being wrapped, because OnComplete tests it before
    // calling.
    finishCallback = onFinish ? Callback(owner.Guard(std::move(onFinish))) : nullptr;
    // Two items may need the same file; it is then counted in the size and requested once.
    downloadInfomation = Distinct(missing, &DownloadInformation::Identity);
    if (downloadInfomation.empty())
        OnComplete();
    else
        OpenDialog(messageKey);
}

void DownloadSpotView::OpenDialog(std::string_view messageKey)
{
    blurredScreen->SetActive(true);
    blurredScreen->Capture();
    bgImage->SetActive(true);
    // The screen behind is not to act on the back key.
    Broker::Publish(BackButtonSuppressMessage{{this, true}});
    // The size is looked at only after the blur and the back key are set, as both stay in force
    // during the download even when no question is asked.
    const int64_t downloadBytes = GetTotalSizeInBytes(downloadInfomation);
    if (DlcUtility::IsSkipDownloadConfirm(downloadBytes))
        return StartDownload();

    dialog->SetMessageLocalization(messageKey);
    dialog->Open(downloadBytes, true, LocalizationText::Get("dialog_title_confirm"), false);
}

void DownloadSpotView::StartDownload()
{
    for (const Ref<DownloadInformation>& entry : downloadInfomation)
        Indexer::Download(*entry);
    isDownloading = true;
}

void DownloadSpotView::OnUpdate()
{
    if (!isDownloading)
        return;
    // This asks about the downloader as a whole and not about this request's own files.
    if (!Downloader::IsRunning())
        OnComplete();
    else if (const auto overlay = ComponentLocator::GetOrNull<CommonOverlayObjects>())
        overlay->ProgressIndicator(true, progress.Sample());
}

// Also reached when nothing was missing and no dialog was shown, so its steps cannot assume that
// OpenDialog has run. The state is cleared and finishCallback emptied before the callback is
// called; done afterwards, that would wipe out a request made from inside it.
void DownloadSpotView::OnComplete()
{
    downloadInfomation.clear();
    isDownloading = false;
    progress.Clear();
    bgImage->SetActive(false);
    // The still is taken again for the next request: kept hidden, it held half a megabyte of a screen long gone for as
    // long as the process.
    blurredScreen->SetTexture(nullptr);
    blurredScreen->SetActive(false);
    Broker::Publish(BackButtonSuppressMessage{{this, false}});
    if (const auto overlay = ComponentLocator::GetOrNull<CommonOverlayObjects>())
        overlay->ProgressIndicator(false, 0);
    // It may well make the next request.
    if (const Callback finish = std::exchange(finishCallback, nullptr))
        finish();
}

REGISTER_COMPONENT(DownloadSpotView);

} // namespace Orvel
