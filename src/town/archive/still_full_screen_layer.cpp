#include "base/containers/collections.h"
#include "common/badges/archive_badge_manager.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/touch_buttons.h"
#include "common/widgets/lists/carousel.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/resource_paths.h"
#include "masterdata/tables/media/photos.h"
#include "messages/town_broker.h"
#include "messages/wallet_messages.h"
#include "town/archive/still_full_screen_properties.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "view/view_director.h"
#include "view/view_layer.h"
#include "view/view_names.h"

#include <numbers>

namespace Orvel::Archive {

/// The viewer's overlay is shown or hidden; with `IsInitialize`, at once.
struct StillFullScreenChangeTapMessage {
    bool IsArrow = false;
    bool IsInitialize = false;
};

/// The carousel began or ended a move.
struct StillFullScreenMoveBeginMessage {};
struct StillFullScreenMoveEndMessage {};

namespace {

template <class Message, class Handler>
void OnTown(Owner owner, Handler handler)
{
    if (TownBroker* town = TownBroker::Current())
        town->Receive<Message>().Subscribe(owner, std::move(handler));
}

template <class Message>
void PublishInTown(const Message& message)
{
    if (TownBroker* town = TownBroker::Current())
        town->Publish(message);
}

/// Plays a tween that runs from shown to hidden: backwards to show.
void PlayShown(TweenAnimation& tween, bool isShown, bool isInitialize)
{
    if (isShown)
        tween.PlayBackwards();
    else
        tween.PlayForward();
    if (isInitialize)
        tween.Complete();
}

/// One still over the whole screen, turned upright when it was taken upright, with its caption and its credit.
class ArchiveStillFullScreenCell final : public InfiniteGridCell {
public:
    void UpdateCell(const PhotoData& still)
    {
        titleText->SetText(still.Name);
        const std::string path = ResourcePaths::Format(PathType::Still, still.ResourceId);
        const std::string publisher = still.Publisher();
        if (textureLoader->CurrentCallPath() == path)
            return SetCopyright(publisher);
        textureLoader->LoadAssetBundle(path, true, true, this, [this, publisher](bool) { SetCopyright(publisher); });
    }

    void SetCopyright(const std::string& publisher)
    {
        const bool isPortrait = textureLoader->IsPortraitOrientation();
        UpdateAspectRatio(isPortrait);
        copyrightHorizontalObj->SetActive(!publisher.empty() && !isPortrait);
        copyrightVerticalObj->SetActive(!publisher.empty() && isPortrait);
        copyrightHorizontalText->SetText(publisher);
        copyrightVerticalText->SetText(publisher);
    }

    /// Fits the picture into the cell, an upright one turned a quarter about the screen's axis.
    void UpdateAspectRatio(bool isPortrait)
    {
        const Vector2 cell = myRectTransform->Size();
        const Vector2 image = imageTransform->Size();
        if (image.x <= 0 || image.y <= 0)
            return;
        const Vector2 box = isPortrait ? Vector2{cell.y, cell.x} : cell;
        imageTransform->SetLocalEulerAngles({0, 0, isPortrait ? 90.0f : 0.0f});
        const float scale = std::min(box.x / image.x, box.y / image.y);
        imageTransform->SetSize(image * scale);
    }

private:
    void OnWake() override
    {
        myRectTransform = GetComponent<RectTransform>();
        OnTown<StillFullScreenChangeTapMessage>(this, [this](const StillFullScreenChangeTapMessage& message) {
            PlayShown(*tweener, message.IsArrow, message.IsInitialize);
        });
    }

    Handle<UITextureLoader> textureLoader;
    Handle<Text> titleText;
    Handle<TweenAnimation> tweener;
    Handle<EngineObject> copyrightHorizontalObj;
    Handle<EngineObject> copyrightVerticalObj;
    Handle<Text> copyrightHorizontalText;
    Handle<Text> copyrightVerticalText;
    Handle<RectTransform> imageTransform;
    FIELDS(textureLoader, titleText, tweener, copyrightHorizontalObj, copyrightVerticalObj, copyrightHorizontalText,
           copyrightVerticalText, imageTransform)

    Handle<RectTransform> myRectTransform;
};

/// The stills in a ring that starts at the one asked for. Each that comes into view counts as seen.
class ArchiveStillFullScreenScroll final : public CommonCarouselBase<ArchiveStillFullScreenCell> {
public:
    /// A still that is not among them starts the ring at the first.
    void Initialize(const Rows<PhotoData>& stills, int selectId)
    {
        models.clear();
        const int count = Count(stills);
        const int start = std::max(0, FindIndex(stills, [&](const auto& still) { return still->Id == selectId; }));
        for (int i = 0; i < count; ++i)
            models.push_back(stills[static_cast<size_t>((start + i) % count)]);
        Set(count, 0, 2);
    }

    const Rows<PhotoData>& Models() const { return models; }

private:
    /// The arrows and lamps come and go with the overlay: while it is down, the screen takes every tap.
    void OnWake() override
    {
        OnTown<StillFullScreenChangeTapMessage>(
            this, [this](const StillFullScreenChangeTapMessage& message) { ShowControls(message.IsArrow); });
    }
    void OnUpdateView(int index) override
    {
        if (IsInRange(models, index))
            ComponentLocator::Get<ArchiveBadgeManager>()->AddStillId(models[static_cast<size_t>(index)]->Id);
    }
    void OnBeginMove(int, int) override { PublishInTown(StillFullScreenMoveBeginMessage{}); }
    void OnEndMove(int, int) override { PublishInTown(StillFullScreenMoveEndMessage{}); }
    void OnUpdateCell(Handle<ArchiveStillFullScreenCell> cell) override
    {
        if (cell && IsInRange(models, cell->Index()))
            cell->UpdateCell(*models[static_cast<size_t>(cell->Index())]);
    }

    Rows<PhotoData> models;
};

/// Pages through stills over the whole screen. A tap brings up the arrows, the lamps, the close button and the
/// captions, which go again a moment after the last touch.
class TownArchiveStillFullScreenLayer final : public ViewLayerOf<TownArchiveStillFullScreenProperties> {
public:
    void OnChangeTap(bool isArrowValue, bool isInitialize);
    void OnAutoFadeOut();
    /// Forgets the pending hide.
    void OnKill() { delayAuto.Dispose(); }

private:
    void OnLayerAppearOnce() override;

    Handle<CommonPushButton> blockButton;
    Handle<CommonTouchCloseButton> closeButton;
    Handle<TweenAnimation> safeAreaTweener;
    Handle<CanvasGroup> safeAreaCanvasGroup;
    Handle<ArchiveStillFullScreenScroll> scroll;
    float waitDuration = 1.3f;
    FIELDS(blockButton, closeButton, safeAreaTweener, safeAreaCanvasGroup, scroll, waitDuration)

    bool isArrow = false;
    Subscription delayAuto;
};

void TownArchiveStillFullScreenLayer::OnLayerAppearOnce()
{
    const auto arguments = GetProperties();
    // There is nothing to page through: the caller asked for no still.
    if (arguments->Models().empty())
        return PopView();

    OnTown<StillFullScreenMoveBeginMessage>(this, [this](const auto&) { OnKill(); });
    OnTown<StillFullScreenMoveEndMessage>(this, [this](const auto&) { OnAutoFadeOut(); });
    closeButton->Button()->OnClickUp().Subscribe(this, [this] { PopView(); });
    blockButton->OnClickUp().Subscribe(this, [this] {
        isArrow = true;
        OnChangeTap(true, false);
    });
    scroll->Initialize(arguments->Models(), arguments->SelectId());
    OnChangeTap(false, true);
    Broker::Publish(ActiveWalletBar{.IsActive = false, .IsEnabledBgImage = true, .IsInteractableChargeButton = true});
}

void TownArchiveStillFullScreenLayer::OnChangeTap(bool isArrowValue, bool isInitialize)
{
    blockButton->SetActive(!isArrowValue);
    safeAreaCanvasGroup->SetBlocksRaycasts(isArrowValue);
    safeAreaCanvasGroup->SetInteractable(isArrowValue);
    PlayShown(*safeAreaTweener, isArrowValue, isInitialize);
    PublishInTown(StillFullScreenChangeTapMessage{isArrowValue, isInitialize});
    if (!isInitialize)
        OnAutoFadeOut();
}

void TownArchiveStillFullScreenLayer::OnAutoFadeOut()
{
    OnKill();
    delayAuto = RunAfter(
        this, waitDuration,
        [this] {
            if (!isArrow)
                return;
            isArrow = false;
            OnChangeTap(false, false);
        },
        TimeMode::Real);
}

} // namespace

REGISTER_COMPONENT(ArchiveStillFullScreenCell);
REGISTER_COMPONENT(ArchiveStillFullScreenScroll);
REGISTER_COMPONENT(TownArchiveStillFullScreenLayer);

} // namespace Orvel::Archive

namespace Orvel {

void PushStillFullScreen(const Rows<PhotoData>& stills, int selectId)
{
    const auto viewer = New<TownArchiveStillFullScreenProperties>();
    viewer->SetModels(stills);
    viewer->SetSelectId(selectId);
    ViewDirector::Current().Push(ViewNames::TownArchiveStillFullScreen, viewer);
}

void PushStillFullScreen(const Row<PhotoData>& photo)
{
    PushStillFullScreen(Rows<PhotoData>{photo}, photo->Id);
}

} // namespace Orvel
