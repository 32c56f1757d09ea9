#include "common/downloads/download_progress.h"
#include "common/tutorial/tutorial_messages.h"
#include "common/widgets/dialogs/loading_widgets.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/image.h"
#include "media/download/download_base_layer.h"
#include "messages/overlay_messages.h"

namespace Orvel {
namespace {

/// The picture behind the tutorial's first screens, or a plain colour in its stead.
class TutorialBackgroundLayer final : public ViewLayer {
    void InitializeOnce() override
    {
        backgroundColorImage->SetActive(false);
        Broker::Receive<ActiveBackgroundMessage>().Subscribe(
            this, [this](const ActiveBackgroundMessage& message) { screen->SetActive(message.IsActive); });
        Broker::Receive<ActiveBackgroundColorMessage>().Subscribe(this,
                                                                  [this](const ActiveBackgroundColorMessage& message) {
                                                                      goBackground->SetActive(!message.IsActive);
                                                                      backgroundColorImage->SetActive(message.IsActive);
                                                                      if (message.IsActive)
                                                                          backgroundColorImage->SetColor(message.Color);
                                                                  });
    }

    /// All that is seen. This hides in the layer's stead, which so goes on hearing its messages.
    Handle<EngineObject> screen;
    Handle<Image> backgroundColorImage;
    Handle<EngineObject> goBackground;
    FIELDS(screen, backgroundColorImage, goBackground)
};

/// Fetches the tutorial's own content while the player watches its first steps, with a small sign of how far it is.
class TutorialBackgroundDownloadLayer final : public CommonDownloadBaseLayer {
    /// The download is the second of two that a new player meets, after the one at the title.
    static constexpr int StepCurrent = 2;
    static constexpr int StepMax = 2;

    void InitializeOnce() override
    {
        downloadAnimation->SetActive(false);
        Broker::Receive<ActiveDownloadBackgroundImage>().Subscribe(
            this, [](const ActiveDownloadBackgroundImage& message) {
                Broker::Publish(CurtainMessage{.IsFadeIn = message.IsActive, .IsAnimation = false});
            });
        Broker::Receive<StartBackgroundDownloadMessage>().Subscribe(
            this, [this](const StartBackgroundDownloadMessage& message) { Start(message.RequiredTimingType); });
    }

    // The timing comes with the message, not with arguments: nothing is listed until it does.
    void OnLayerEnter() override { SetDownloadInfomation(LoadMode::Required, {}); }

    void OnLayerExit() override
    {
        CommonDownloadBaseLayer::OnLayerExit();
        Broker::Publish(CurtainMessage{.IsFadeIn = false, .IsAnimation = false});
    }

    void Start(DlcRequiredTimingType timing)
    {
        SetDownloadInfomation(LoadMode::Required, ToDownloadInfoList(Table<DlcRequiredData>().All(), timing));
        progress.Clear();
        StartDownload();
        downloadAnimation->SetActive(true);
        downloadAnimation->SetProgress(0);
        downloadAnimation->SetStep(StepCurrent, StepMax);
    }

    void OnRenderUpdate() override { downloadAnimation->SetProgress(progress.Sample()); }

    void OnFinishDownload() override
    {
        downloadAnimation->SetProgress(1);
        downloadAnimation->SetActive(false);
        Broker::Publish(FinishBackgroundDownloadMessage{});
    }

    Handle<BackgroundDownloadAnimation> downloadAnimation;
    FIELDS(downloadAnimation)

    DownloadProgress progress;
};

REGISTER_COMPONENT(TutorialBackgroundLayer);
REGISTER_COMPONENT(TutorialBackgroundDownloadLayer);

} // namespace
} // namespace Orvel
