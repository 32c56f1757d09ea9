/*
 * Loads a texture by path, from a bundle or a plain file, and fades it into a raw image. `Load`
 * resets the previous picture, works out the size to decode for and asks the pool; a hit goes
 * straight to `Complete`, a miss gets there through `StartLoading` and `LoadRoutine`.
 * `currentState` links these steps: `Clear` sets it back, which tells a load under way that it is
 * no longer wanted. With resume reload on, messages from the enclosing layer drop the texture when
 * it is covered and load it again on return.
 */
#include "ui/loaders/ui_texture_loader.h"

#include "content/bundles/asset_bundle_spawner.h"
#include "content/files/raw_asset.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/image.h"
#include "view/view_messages.h"

namespace Orvel {
namespace {

Handle<EngineObjectsPool> Pool()
{
    return ComponentLocator::Get<EngineObjectsPool>();
}

UITextureLoader::Orientation OrientationOf(const Texture& texture)
{
    using enum UITextureLoader::Orientation;
    if (texture.Width() == texture.Height())
        return None;
    return texture.Width() < texture.Height() ? Portrait : Landscape;
}

// The size is part of the key: "map" drawn at 200 by 100 becomes "map 200x100", while an empty
// size leaves the bare path.
std::string PoolKeyFor(const std::string& path, PictureSize drawnAt)
{
    return drawnAt == PictureSize() ? path : fmt::format("{} {}x{}", path, drawnAt.width, drawnAt.height);
}

// An empty callback stays empty, so that the test in `Report` still works.
UITextureLoader::Callback Guarded(Owner owner, UITextureLoader::Callback callback)
{
    return callback ? owner.Guard(std::move(callback)) : UITextureLoader::Callback();
}

template <class Message>
void OnLayerMessage(Owner owner, Handle<Layer> layer, std::function<void()> action)
{
    Broker::Receive<Message>().Subscribe(owner, [layer, action = std::move(action)](const Message& message) {
        if (message.Publisher == layer)
            action();
    });
}

/// Keeps the picture where the loaders look first, for as long as `keep` holds it.
Routine PoolPreparedPicture(Ref<Operation<Ref<Texture>>> load, std::string key, std::function<void(Ref<Texture>)> keep)
{
    co_await load;
    // After a failed load `keep` is not called.
    if (!load->Result)
        co_return;
    load->Result->SetRepeats(false);
    Pool()->Add(key, load->Result, CacheLevel::Weak);
    keep(load->Result);
}

} // namespace

REGISTER_COMPONENT(UITextureLoader);

void UITextureLoader::LoadAssetBundle(std::string path, bool isResumeReload, bool isFadeAnimation, Owner owner,
                                      Callback callbackWithError, CacheLevel cacheLevel)
{
    Load(LoadType::AssetBundle, std::move(path), isResumeReload, isFadeAnimation,
         Guarded(owner, std::move(callbackWithError)), cacheLevel);
}

void UITextureLoader::LoadRawAsset(std::string path, bool isResumeReload, bool isFadeAnimation, Owner owner,
                                   Callback callbackWithError, CacheLevel cacheLevel)
{
    Load(LoadType::RawAsset, std::move(path), isResumeReload, isFadeAnimation,
         Guarded(owner, std::move(callbackWithError)), cacheLevel);
}

void UITextureLoader::Clear()
{
    runtimeCallPath.clear();
    finishCallback = nullptr;
    // `LoadRoutine` then finds that the state is not Loading and does not show what it loaded.
    currentState = State::Initialize;
    // Looks at the field, since `TargetRawImage()` would add an image to an object that has none,
    // even on destruction.
    if (!rawImage || !rawImage->GetTexture())
        return;
    rawImage->SetTexture(nullptr);
    fadeTweener.Kill();
    // With no texture it would be a white rectangle.
    SetAlpha(0);
}

Handle<RawImage> UITextureLoader::TargetRawImage()
{
    if (!rawImage)
        rawImage = GetOrAddComponent<RawImage>();
    return rawImage;
}

void UITextureLoader::OnFinished()
{
    // A path asked for in code wins over the default, and a load begun or ended is not repeated
    // whenever the object is enabled.
    if (defaultLoadPath.empty() || !runtimeCallPath.empty() || currentState != State::Initialize)
        return;
    PrepareFor(defaultLoadPath);
    StartLoading(defaultLoadPath);
}

void UITextureLoader::OnWake()
{
    if (optionMaterial)
        TargetRawImage()->SetMaterial(optionMaterial);
    SetAlpha(0);
}

void UITextureLoader::OnEnable()
{
    // Plays the fade that `PlayFade` put off while the object was inactive. Failing that, a loader
    // that does not fade gets its picture back after `OnWake` set the alpha to 0.
    if (std::exchange(playFadeWhenEnabled, false))
        PlayFade();
    else if (!isFading && TargetRawImage()->GetTexture())
        SetAlpha(1);
    OnFinished();
}

void UITextureLoader::Load(LoadType type, std::string path, bool isResumeReload, bool isFadeAnimation,
                           Callback callback, CacheLevel cacheLevel)
{
    if (path.empty())
        return;
    // Comes first because it compares with the previous path and, through `Clear`, drops the old
    // callback; the new one must be stored after it.
    PrepareFor(path);
    runtimeCallPath = path;
    loadType = type;
    IsResumeReloadEnable = isResumeReload;
    isFading = isFadeAnimation;
    finishCallback = std::move(callback);
    textureCacheLevel = cacheLevel;
    playFadeWhenEnabled = false;
    // The same picture, where it was kept, stays in sight until it is there again.
    if (!TargetRawImage()->GetTexture())
        SetAlpha(0);

    // `PoolKey` reads this, so it is set before the lookup.
    drawnAt = DrawnSize();
    if (const Ref<Texture> pooled = Pool()->Get<Texture>(PoolKey(path))) {
        // Otherwise an earlier load could finish later and replace this picture.
        currentEnumerator.Stop();
        Complete(path, pooled);
    } else {
        StartLoading(std::move(path));
    }
}

PictureSize UITextureLoader::DrawnSize()
{
    // Follows one step only, so two loaders that name each other use their own rectangles instead
    // of recursing without end.
    if (SizedLike && !SizedLike->SizedLike)
        return SizedLike->DrawnSize();
    const Handle<RectTransform> rect = GetRectTransform();
    const Handle<Canvas> canvas = GetComponentInParent<Canvas>();
    if (runtimeParams.isAutoAdjust || !rect || !canvas)
        return {};
    // As laid out on the screen, whatever an animation scales it by for a moment, at the largest scale that what holds
    // it shows it at; a part of the picture shown fills the whole rectangle.
    const Rect& shown = TargetRawImage()->UvRect();
    // A rectangle of 100 by 50 at a canvas scale of 2, showing half the picture's width (0.5 by
    // 1), needs 400 by 100 when `LargestScale` is 1. A mirrored part has a negative side, hence
    // the absolute values.
    const Vector2 size =
        rect->Size() * canvas->ScaleFactor() * LargestScale / Vector2(std::abs(shown.width), std::abs(shown.height));
    // Written as a negation so that NaN, from zero divided by zero, is refused too.
    if (!(size.x >= 1 && size.y >= 1) || size.x > Picture::MaxSide || size.y > Picture::MaxSide)
        return {};
    return {static_cast<int>(std::ceil(size.x)), static_cast<int>(std::ceil(size.y))};
}

std::string UITextureLoader::PoolKey(const std::string& path) const
{
    return PoolKeyFor(path, drawnAt);
}

void UITextureLoader::PrepareAssetBundle(std::string path, Owner owner, std::function<void(Ref<Texture>)> keep)
{
    if (path.empty())
        return;
    // Kept local: writing `drawnAt` would change the pool key of a load under way.
    const PictureSize size = DrawnSize();
    std::string key = PoolKeyFor(path, size);
    if (const Ref<Texture> pooled = Pool()->Get<Texture>(key))
        return keep(pooled);
    CoroutineRunner::Run(PoolPreparedPicture(AssetBundleSpawner::LoadTextureAsync(std::move(path), size),
                                             std::move(key), owner.Guard(std::move(keep))));
}

void UITextureLoader::PrepareFor(const std::string& path)
{
    // Without resume reload, asking for the same path again leaves the picture up instead of
    // blanking it.
    if (!IsResumeReloadEnable && path == runtimeCallPath)
        return;
    SetupMessages();
    Clear();
}

void UITextureLoader::SetupMessages()
{
    // Subscribes once. If no layer is found, the flag stays false and the next load tries again.
    const Handle<Layer> layer = isSetupMessages ? nullptr : GetComponentInParent<Layer>();
    if (!layer)
        return;
    isSetupMessages = true;
    OnLayerMessage<FinishPauseAnimation>(this, layer, [this] { OnCovered(); });
    OnLayerMessage<LayerResume>(this, layer, [this] { OnUncovered(); });
    OnLayerMessage<FinishEnterAnimation>(this, layer, [this] {
        if (TargetRawImage()->GetColor().a == 0)
            PlayFade();
    });
}

void UITextureLoader::StartLoading(std::string path)
{
    currentEnumerator.Stop();
    // The callback may start another load before this call returns, and that one is then the current.
    const RoutineHandle load = CoroutineRunner::Run(LoadRoutine(std::move(path)));
    if (load.IsRunning())
        currentEnumerator = load;
}

Routine UITextureLoader::LoadRoutine(std::string path)
{
    currentState = State::Loading;
    const Ref<Operation<Ref<Texture>>> load = loadType == LoadType::RawAsset
                                                  ? RawAsset::LoadTexture2DAsync(path, drawnAt)
                                                  : AssetBundleSpawner::LoadTextureAsync(path, drawnAt);
    co_await load;
    if (load->Result && currentState == State::Loading)
        co_return Complete(path, load->Result);
    currentState = State::Error;
    Report(true);
}

void UITextureLoader::Complete(const std::string& path, const Ref<Texture>& texture)
{
    // A rectangle laid out anew since the load began, larger than the picture decoded for it, takes one for its size.
    if (const PictureSize now = drawnAt == PictureSize() ? drawnAt : DrawnSize();
        now != drawnAt && (texture->Width() < now.width || texture->Height() < now.height)) {
        // Storing the new size ends the repetition: a picture of 64 by 64 wanted at 100 and then
        // at 200 is loaded once more, after which the sizes agree and it is taken as it is.
        drawnAt = now;
        return StartLoading(path);
    }
    currentOrientation = OrientationOf(*texture);
    const Handle<Transform> parent = GetTransform()->Parent();
    texture->name = fmt::format("Loader.RawImage:{}/{}", parent ? parent->ObjectName() : "", ObjectName());
    texture->SetRepeats(false);
    Pool()->Add(PoolKey(path), texture, textureCacheLevel);

    const Handle<RawImage> image = TargetRawImage();
    image->SetTexture(texture);
    if (runtimeParams.isAutoAdjust)
        image->SetNativeSize();
    image->SetRaycastTarget(runtimeParams.isRaycastTarget);
    PlayFade();
    // Set before the callback, which may start another load and so change the state itself.
    currentState = State::Finished;
    Report(false);
}

void UITextureLoader::Report(bool isError)
{
    // Emptied before the call, so that a callback which starts another load keeps the one it
    // passes, and none runs twice.
    if (const Callback callback = std::exchange(finishCallback, nullptr))
        callback(isError);
}

void UITextureLoader::PlayFade()
{
    fadeTweener.Kill();
    if (!isFading)
        SetAlpha(1);
    else if (IsActiveInHierarchy())
        fadeTweener = Tweens::Value(this, 0, 1, FadeDuration, [this](float alpha) { SetAlpha(alpha); });
    else
        playFadeWhenEnabled = true;
}

void UITextureLoader::SetAlpha(float alpha)
{
    const Handle<RawImage> image = TargetRawImage();
    image->SetTint(image->Tint().WithAlpha(alpha));
}

void UITextureLoader::OnCovered()
{
    if (!IsResumeReloadEnable)
        return;
    fadeTweener.Kill();
    // The path and the Finished state stay, and `OnUncovered` loads again from them.
    TargetRawImage()->SetTexture(nullptr);
    SetAlpha(0);
}

void UITextureLoader::OnUncovered()
{
    // A default picture leaves `runtimeCallPath` empty, hence the fallback. The path must go by
    // value, since `Clear` empties that field during `Load`. No callback is passed, as the first
    // load has already reported.
    if (IsResumeReloadEnable && IsFinished())
        Load(loadType, runtimeCallPath.empty() ? defaultLoadPath : runtimeCallPath, true, isFading, {},
             CacheLevel::None);
}

} // namespace Orvel
