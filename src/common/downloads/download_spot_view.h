#pragma once

#include "common/downloads/download_progress.h"
#include "content/download/download_information.h"
#include "engine/scene/component.h"
#include "masterdata/item_rules.h"

namespace Orvel {

class BlurredCapture;
class CommonDownloadConfirmDialog;
class Image;
struct ItemUpdatedItem;

/// Fetches what a screen is about to need, over that screen, and calls back; at once, when nothing is missing. It
/// serves one request at a time, and a new one takes the place of the last. The locator has it.
class DownloadSpotView : public Component {
public:
    using Callback = std::function<void()>;

    void DownloadIfNeeded(const std::vector<Ref<ItemUpdatedItem>>& items, Owner owner, Callback onFinish);
    void DownloadIfNeeded(const std::vector<ItemPair>& items, Owner owner, Callback onFinish);
    /// Only the arena's top screen needs anything: the stage of its song.
    void DownloadIfNeeded(std::string_view viewName, Owner owner, Callback onFinish);
    void DownloadLinkedToMusicIfNeeded(int musicId, Owner owner, Callback onFinish);

    void OnWake() override;
    void OnUpdate() override;

private:
    void Request(const DownloadList& missing, std::string_view messageKey, Owner owner, Callback onFinish);
    void OpenDialog(std::string_view messageKey);
    void StartDownload();
    void OnComplete();

    Handle<CommonDownloadConfirmDialog> dialog;
    Handle<Image> bgImage;
    /// The screen behind, blurred under the shade as behind every other dialog.
    Handle<BlurredCapture> blurredScreen;
    FIELDS(dialog, bgImage, blurredScreen)

    DownloadProgress progress;
    DownloadList downloadInfomation;
    bool isDownloading = false;
    Callback finishCallback;
};

} // namespace Orvel
