#include "town/home/information/login_images.h"

#include "base/containers/collections.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "network/entities/player/information_entity.h"
#include "ui/loaders/instant_url_image_loader.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// Shows the new login pictures, one dialog after another.
class TownInformationLoginInfoLayer final : public ViewLayer {
    /// A tap that was meant for the last picture does not close this one.
    static constexpr double DelayCloseInterval = 0.3;
    static constexpr double ReopenShowInterval = 0.4;

    void OnLayerAppearOnce() override
    {
        dialog->OnClosed().Subscribe(this, [this] { OnClosed(); });
        newImages = NewLoginImages();
        if (newImages.empty())
            PopView();
        else
            Show();
    }

    void Show()
    {
        BlockTouch();
        dialog->Open();
        imageLoader->Get(newImages[currentShowIndex]->resource_url, this, [this] {
            // The loader gives the picture its own size, where it is to fill the frame.
            imageLoader->GetRectTransform()->SetSizeDelta(pictureSize);
            RunAfter(this, DelayCloseInterval, [this] { UnblockTouch(); }, TimeMode::Real);
        });
    }

    void OnClosed()
    {
        if (++currentShowIndex == Count(newImages))
            return PopOwnView();
        BlockTouch();
        RunAfter(this, ReopenShowInterval, [this] { Show(); }, TimeMode::Real);
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<InstantUrlImageLoader> imageLoader;
    Vector2 pictureSize{0};
    FIELDS(dialog, imageLoader, pictureSize)

    std::vector<Ref<AnnouncementPopupImage>> newImages;
    int currentShowIndex = 0;
};

} // namespace

REGISTER_COMPONENT(TownInformationLoginInfoLayer);

std::vector<Ref<AnnouncementPopupImage>> NewLoginImages()
{
    return Where(EntityRepository::Get<InformationEntity>()->LoginInfoImages, [](const auto& image) {
        return InstantUrlImageLoader::CanLoad(image->resource_url) &&
               !InstantUrlImageLoader::HasCache(image->resource_url);
    });
}

} // namespace Orvel
