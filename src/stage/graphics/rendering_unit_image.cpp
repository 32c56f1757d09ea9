/*
 * Connects a UI image to an off-screen texture in which a rendering unit is drawn. Setup obtains
 * the texture object from the manager once, sizes it and starts loading, and the image stays off
 * until the load callback has given it its material. Disabling normally hides the unit and gives
 * up the texture, and enabling takes a new one and sets the unit up again from the remembered
 * settings and info. Most calls are passed on to the texture object and need Setup to have run
 * first.
 */
#include "stage/graphics/rendering_unit_image.h"

#include "base/log.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/image.h"
#include "stage/graphics/graphics_settings.h"
#include "stage/graphics/post_effect_custom.h"
#include "stage/graphics/rendering_unit_manager.h"
#include "stage/graphics/rendering_unit_settings.h"
#include "stage/graphics/rendering_unit_texture.h"

namespace Orvel {

float RenderingUnitImage::ImageAlpha() const
{
    return image->GetColor().a;
}

void RenderingUnitImage::SetImageAlpha(float alpha)
{
    image->SetAlpha(alpha);
}

bool RenderingUnitImage::IsLoading() const
{
    return renderingUnitTexture && renderingUnitTexture->IsLoading();
}

bool RenderingUnitImage::IsBustupMoving() const
{
    return renderingUnitTexture && renderingUnitTexture->IsBustupMoving();
}

// Null until Setup has obtained a texture object, and again after Clear.
Handle<CameraRigVirtualCamera> RenderingUnitImage::RenderingCamera() const
{
    return renderingUnitTexture ? renderingUnitTexture->RenderingCamera() : nullptr;
}

Handle<RenderingUnitAvatarRoot> RenderingUnitImage::AvatarRoot() const
{
    return renderingUnitTexture ? renderingUnitTexture->AvatarRoot() : nullptr;
}

Vector2 RenderingUnitImage::ScaledTextureSize() const
{
    return textureSize * ToValue(ComponentLocator::Get<GraphicsSettings>()->RenderScaleLevel());
}

// A canvas 1920 units wide with a scale factor of 1.5 covers 2880 pixels, which is 2160 at the Low
// render scale. This path also applies the cap of GetRenderScaledValue, while a fixed
// `textureSize` is scaled without it.
Vector2 RenderingUnitImage::TextureSize() const
{
    if (!isFullScreen)
        return ScaledTextureSize();
    const Handle<Canvas> canvas = image->GetComponentInParent<Canvas>()->RootCanvas();
    const Vector2 pixels = canvas->GetRectTransform()->Size() * canvas->ScaleFactor();
    const auto graphics = ComponentLocator::Get<GraphicsSettings>();
    return {static_cast<float>(graphics->GetRenderScaledValue(pixels.x)),
            static_cast<float>(graphics->GetRenderScaledValue(pixels.y))};
}

// The image starts transparent with the indicator off, and OnUpdate changes both once loading
// starts or ends.
void RenderingUnitImage::OnWake()
{
    loadingIndicator->SetActive(false);
    image->SetAlpha(0);
    Broker::Receive<GraphicsRenderScaleChangedMessage>().Subscribe(this, [this] { OnRenderScaleChanged(); });
}

void RenderingUnitImage::OnUpdate()
{
    // Only a change of state moves them, so that the alpha that a screen gives the image meanwhile stays.
    const bool isLoading = IsLoading();
    if (std::exchange(wasLoading, isLoading) == isLoading)
        return;
    loadingIndicator->SetActive(isLoading);
    image->SetAlpha(isLoading ? 0.0f : 1.0f);
}

// The callback is stored before the early returns, so it replaces the former one even if no
// settings are present and nothing is loaded.
void RenderingUnitImage::Setup(Ref<RenderingUnitInfo> info, std::function<void()> onLoadComplete)
{
    this->onLoadComplete = std::move(onLoadComplete);
    if (!settings)
        return;
    // Created on the first call and reused for later infos. Callback and size are in place before
    // the texture object's own Setup starts loading.
    if (!renderingUnitTexture) {
        renderingUnitTexture = ComponentLocator::Get<RenderingUnitManager>()->Create(settings->CameraDepth());
        if (!renderingUnitTexture)
            return;
        renderingUnitTexture->OnLoadCompleted = [this](Handle<RenderingUnitTexture>) { OnLoadCompleted(); };
        const Vector2 size = TextureSize();
        renderingUnitTexture->Initialize(size.x, size.y);
    }
    renderingUnitInfo = info;
    renderingUnitTexture->Setup(settings, info);
    // Keeps the former content from showing while the new one loads; OnLoadCompleted turns the
    // image on.
    image->SetEnabled(false);
    image->SetTexture(renderingUnitTexture->RenderTexture());
}

// The image and the camera's post effect get the same material, so the bloom source written by the
// effect reaches this image. The caller's callback runs before the image is turned on, and can
// still adjust things unseen.
void RenderingUnitImage::OnLoadCompleted()
{
    const Ref<Material>& material = ComponentLocator::Get<RenderingUnitManager>()->MaterialForRenderingUnit();
    image->SetMaterial(material);
    renderingUnitTexture->PostEffect()->SetRenderingUnitMaterial(material);
    if (onLoadComplete)
        onLoadComplete();
    image->SetEnabled(true);
}

void RenderingUnitImage::OnRenderScaleChanged()
{
    // One that is off takes its texture at the new size when it is next on.
    if (!renderingUnitTexture || !renderingUnitTexture->RenderTexture())
        return;
    // A full-screen image is sized from its canvas, as at set-up, and not from `textureSize`, which it does not use.
    const Vector2 size = TextureSize();
    // Initialising may replace the render texture, so the image is given the current one again.
    renderingUnitTexture->Initialize(size.x, size.y);
    image->SetTexture(renderingUnitTexture->RenderTexture());
}

void RenderingUnitImage::OnEnable()
{
    if (!renderingUnitTexture)
        return;
    // The flag serves one round of disabling and enabling: OnDisable leaves everything running
    // because of it, and here it is consumed, so the next disabling hides the unit as usual.
    if (std::exchange(DontHideOnDisable, false))
        return;
    image->SetEnabled(false);
    if (!renderingUnitTexture->RenderTexture()) {
        // Her camera is on again in time to fill the new texture before the image first shows it.
        const Vector2 size = TextureSize();
        renderingUnitTexture->Initialize(size.x, size.y);
        image->SetTexture(renderingUnitTexture->RenderTexture());
    }
    // Uses what the last Setup call remembered. The image was turned off above and comes back
    // through OnLoadCompleted.
    renderingUnitTexture->Setup(settings, renderingUnitInfo);
}

// The voice stops and the unit is hidden before the texture goes. The texture object itself is
// kept, so enabling again needs no new one from the manager.
void RenderingUnitImage::OnDisable()
{
    if (!renderingUnitTexture || DontHideOnDisable)
        return;
    renderingUnitTexture->StopVoice();
    renderingUnitTexture->Hide(KeepStateOnDisable);
    // Nothing shows her while the image is off, as under a screen that covers its own: her texture, of the screen's
    // size for a full-screen image, goes back to the pool until she shows again.
    image->SetTexture(nullptr);
    // The image has dropped its reference by now, so it does not go on pointing at a texture that
    // went back.
    renderingUnitTexture->ReleaseTexture();
}

void RenderingUnitImage::OnDestroy()
{
    Clear();
}

// The manager may already be gone when this runs from OnDestroy, so its absence is accepted. With
// the member cleared, a later Setup asks the manager for a new texture object.
void RenderingUnitImage::Clear()
{
    if (renderingUnitTexture) {
        if (const auto manager = ComponentLocator::GetOrNull<RenderingUnitManager>())
            manager->Remove(renderingUnitTexture);
    }
    renderingUnitTexture = nullptr;
}

// Logs only when the settings are missing. With settings but no texture object, as before Setup or
// when the manager gave none, it returns false silently and the caller's request is dropped.
bool RenderingUnitImage::HasSettings(std::string_view error) const
{
    if (!settings)
        LogError("{}", error);
    return settings && renderingUnitTexture;
}

void RenderingUnitImage::PlayVoice(const std::string& voiceFilePath, const std::string& cueName)
{
    if (HasSettings("Setup後にPlayVoiceは呼んでください"))
        renderingUnitTexture->PlayVoice(voiceFilePath, cueName);
}

void RenderingUnitImage::StopVoice()
{
    if (HasSettings("Setup後にStopVoiceは呼んでください"))
        renderingUnitTexture->StopVoice();
}

// Unlike the voice and motion calls, this one is ignored without an error when nothing has been
// set up.
void RenderingUnitImage::HoldStill(bool isHeld)
{
    if (renderingUnitTexture)
        renderingUnitTexture->HoldStill(isHeld);
}

void RenderingUnitImage::ShowBustupShot()
{
    if (HasSettings("Setup後にShowBustupShotは呼んでください"))
        renderingUnitTexture->ShowBustupShot();
}

void RenderingUnitImage::HideBustupShot()
{
    if (HasSettings("Setup後にHideBustupShotは呼んでください"))
        renderingUnitTexture->HideBustupShot(false);
}

// Needs a completed Setup call but does not wait for loading to finish; the name is passed on as
// it is.
void RenderingUnitImage::PlayManualMotion(const std::string& motionName)
{
    if (HasSettings("Setup後にPlayManualMotionは呼んでください"))
        renderingUnitTexture->PlayManualMotion(motionName);
}

REGISTER_COMPONENT(RenderingUnitImage);

} // namespace Orvel
