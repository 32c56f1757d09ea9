/*
 * Builds one button for each entry of a fixed table and opens the view behind the one that is
 * pressed. A press goes through ConfirmDownload, which calls on at once when the entry has no
 * movie and otherwise leads, with or without a dialog, to StartDownload. The pending path and
 * action wait in rawAssetPath and onDownloaded until the download answers, and TransitionView then
 * pushes the view.
 */
#include "devtools/test_screens/dev_views_shortcut_layer.h"

#include "base/log.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/widgets/buttons/common_push_button.h"
#include "content/files/raw_asset.h"
#include "core/objects/component_locator.h"
#include "devtools/test_views/movie_player_properties.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "messages/back_button_messages.h"
#include "town/dev_views_shortcut_button.h"
#include "view/overlays/overlay_objects.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel::Town::ViewLayers {

REGISTER_COMPONENT(DevViewsShortcutLayer);

// Each entry gives the view's name, the button's title and the movie's asset path, empty for none.
// The array's length is part of its type, here and in the header: a surplus entry does not
// compile, while a missing one leaves a blank shortcut at the end.
const std::array<DevViewsShortcutLayer::Shortcut, 22> DevViewsShortcutLayer::Views = {{
    {"CommonFulfillErrorDialog", "CommonFulfillErrorDialog", ""},
    {"TownSpecialMemberShop", "SpecialMemberShop", ""},
    {"TestGvgZemConnect", "TestGvgZemConnect", ""},
    {"CommonLiveDemoScene", "CommonLiveDemoScene", ""},
    {"CommonDownload", "CommonDownload", ""},
    {"CommonInformationComponent", "Information", ""},
    // The index names the codec sample so.
    {"TestMovieCodecSample", "TestKinvid2", "Movies/Test/h264_30fps_noAudio.usm"},
    {"TestAdvView", "TestAdv", ""},
    {"TestEffectView", "TestEffect", ""},
    {"TestZem", "TestZem", ""},
    {"TestDemoView", "TestDemoView", ""},
    {"TestVibrate", "TestVibrate", ""},
    {"TestRenderingTexture", "TestRenderingTexture", ""},
    {"TestTimeline", "TestTimeline", ""},
    {"CommonEquipmentMountDialog", "EquipmentMountDialog", ""},
    {"TestEyelineTarget", "TestEyelineTarget", ""},
    {"TestMovie", "TestMovie", ""},
    {"TestBlendMask", "TestBlendMask", ""},
    {"TownMissionUnitCampaign", "TownMissionUnitCampaign", ""},
    {"CommonGetPhotoSelect", "CommonGetPhotoSelect", ""},
    {"TestSound", "TestSound", ""},
    {"TestSamples", "TestSamples", ""},
}};

void DevViewsShortcutLayer::InitializeOnce()
{
    Broker::Receive<BackButtonMessage>().Subscribe(this, [this] {
        // The message is broadcast, so a layer that is not active must ignore it or it would pop a
        // view that it does not show.
        if (IsActiveInHierarchy())
            PopView();
    });
    closeButton->OnClickUp().Subscribe(this, [this] { PopView(); });

    const Handle<Transform> parent = shortcutTemplate->GetTransform()->Parent();
    for (const Shortcut& shortcut : Views) {
        const auto button = Instantiate(shortcutTemplate, parent);
        button->GetObject()->SetName(std::string(shortcut.Title));
        button->SetTitle(shortcut.Title);
        // The shortcut is captured by copy; its string views point at literals, which last as long
        // as the program.
        button->Button()->OnClickUp().Subscribe(this, [this, shortcut] {
            ConfirmDownload(std::string(shortcut.RawAssetPath),
                            [this, view = shortcut.ViewName](const std::string& path) { TransitionView(view, path); });
        });
    }
    // The template is only the pattern for the copies and must not appear as a button itself.
    shortcutTemplate->SetActive(false);
}

void DevViewsShortcutLayer::ConfirmDownload(std::string path, std::function<void(const std::string&)> onReady)
{
    rawAssetPath = std::move(path);
    onDownloaded = std::move(onReady);
    // Without a movie the action runs before this method returns, with an empty path and no
    // dialog.
    if (rawAssetPath.empty())
        return onDownloaded("");

    const RawAsset::FileInfo file = RawAsset::GetFileInfo(rawAssetPath);
    // A file that exists needs no question, but still goes through StartDownload, because the
    // action needs the path that the download call answers with.
    if (file.Exists)
        return StartDownload();
    const auto box = New<CommonDialogProperties>();
    box->SetTitle("確認");
    box->SetMessage("動画ファイルをダウンロードします。\nサイズ : " + FileEntry::ReadableFormatSize(file.Size, 2));
    box->SetBackButton("キャンセル");
    box->SetPrimaryButton("OK");
    // Cancelled, the pending shortcut waits until the next one replaces it.
    Director().Push(ViewNames::CommonDialog, box).OnResult(this, [this](const PopCommonDialogProperties& answer) {
        if (answer.ClickButtonType() == ViewButtonType::Primary)
            StartDownload();
    });
}

void DevViewsShortcutLayer::StartDownload()
{
    if (isDownloading)
        return;
    // The flag, the touch block and the indicator are set together here and undone together at the
    // top of the callback, before the path is checked, so that a failure releases them as well.
    isDownloading = true;
    BlockTouch();
    const auto overlays = ComponentLocator::GetOrNull<CommonOverlayObjects>();
    if (overlays)
        overlays->ShowIndicatorOnly();
    RawAsset::DownloadIfNeeded(rawAssetPath, this, [this, overlays](const std::optional<std::string>& path) {
        isDownloading = false;
        UnblockTouch();
        if (overlays)
            overlays->HideIndicatorOnly(false);
        // A file that the index does not list has no path: nothing opens, and nothing stays blocked.
        if (!path)
            return LogError("{} could not be had", rawAssetPath);
        // The member is emptied before the action runs, so the action runs once, and a new one
        // that it may store is not wiped afterwards.
        if (const auto action = std::exchange(onDownloaded, {}))
            action(*path);
    });
}

void DevViewsShortcutLayer::TransitionView(std::string_view viewName, const std::string& path)
{
    // Every view gets these properties, also one without a movie, whose path is then empty.
    const auto properties = New<Test::MoviePlayerProperties>();
    properties->SetMoviePath(path);
    properties->SetIsLoopMovie(true);
    Director().Push(viewName, properties);
}

} // namespace Orvel::Town::ViewLayers
