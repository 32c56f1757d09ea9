#pragma once

#include "core/objects/engine_objects_pool.h"
#include "engine/render/picture.h"
#include "engine/routine/routine.h"
#include "engine/tween/tween.h"
#include "view/layer.h"

namespace Orvel {

class Material;
class RawImage;
class Texture;

/// Fades a picture of the content into the raw image on its object, which it adds if need be. It lets go of the picture
/// while its screen is covered, and loads it again on return. A picture, of a bundle or a plain file, comes no larger
/// than the rectangle that it fills on the screen needs, unless the image takes the picture's own size.
class UITextureLoader final : public Component, public ILayerContentLoader {
public:
    NESTED_ENUM(LoadType, AssetBundle, RawAsset);
    NESTED_ENUM(Orientation, None, Landscape, Portrait);

    struct RuntimeParams {
        /// Gives the image the texture's own size.
        bool isAutoAdjust = false;
        bool isRaycastTarget = true;
        FIELDS(isAutoAdjust, isRaycastTarget)
    };

    /// Hears whether the load failed. The next load, `Clear` and the loader's end drop it.
    using Callback = std::function<void(bool isError)>;

    /// An empty path is ignored. A picture that the pool has is shown, and reported, before these return.
    void LoadAssetBundle(std::string path, bool isResumeReload = true, bool isFadeAnimation = true,
                         Owner owner = Forever, Callback callbackWithError = {},
                         CacheLevel cacheLevel = CacheLevel::None);
    void LoadRawAsset(std::string path, bool isResumeReload = true, bool isFadeAnimation = true, Owner owner = Forever,
                      Callback callbackWithError = {}, CacheLevel cacheLevel = CacheLevel::None);
    /// Takes the picture off. A load that is under way ends in an error that nobody hears of.
    void Clear();
    /// Decodes the picture at `path` in a bundle as this loader would show it, and hands it to `keep`: while it is
    /// held, a load of it here, or in a loader of this size, shows it before the load returns.
    void PrepareAssetBundle(std::string path, Owner owner, std::function<void(Ref<Texture>)> keep);

    /// Also true before the first load.
    bool HasLoading() const { return currentState == State::Initialize || currentState == State::Loading; }
    bool IsFinished() const { return currentState == State::Finished; }
    const std::string& CurrentCallPath() const { return runtimeCallPath; }
    /// Of the last picture shown. A square has none.
    Orientation CurrentOrientation() const { return currentOrientation; }
    bool IsPortraitOrientation() const { return currentOrientation == Orientation::Portrait; }
    bool IsFadeAnimation() const { return isFading; }
    Handle<RawImage> TargetRawImage();

    bool IsResumeReloadEnable = true;
    /// In seconds.
    float FadeDuration = 0.3f;
    /// The most that what holds it ever scales it by: a map that zooms between two scales below one is never drawn
    /// larger than at the nearer, and its picture comes no larger than that needs.
    float LargestScale = 1;
    /// Another loader that shows the same pictures larger: this one then decodes them for that one's rectangle, so
    /// that one picture decoded serves both. One that is itself sized like another is not followed.
    Handle<UITextureLoader> SizedLike;

    void OnLoadStart(Layer&) override {}
    bool HasLoaded() override { return true; }
    /// Loads the default path, unless something else was asked for.
    void OnFinished() override;

    void OnWake() override;
    void OnEnable() override;
    void OnDestroy() override { Clear(); }

private:
    enum class State { Initialize, Loading, Error, Finished };

    void Load(LoadType type, std::string path, bool isResumeReload, bool isFadeAnimation, Callback callback,
              CacheLevel cacheLevel);
    /// Empty where the picture decides.
    PictureSize DrawnSize();
    /// A picture decoded for one size serves only loaders that draw it at that size.
    std::string PoolKey(const std::string& path) const;
    void PrepareFor(const std::string& path);
    void SetupMessages();
    void StartLoading(std::string path);
    Routine LoadRoutine(std::string path);
    void Complete(const std::string& path, const Ref<Texture>& texture);
    void Report(bool isError);
    void PlayFade();
    void SetAlpha(float alpha);
    void OnCovered();
    void OnUncovered();

    std::string defaultLoadPath;
    Ref<Material> optionMaterial;
    RuntimeParams runtimeParams;
    LoadType loadType = LoadType::AssetBundle;
    CacheLevel textureCacheLevel = CacheLevel::None;
    FIELDS(defaultLoadPath, optionMaterial, runtimeParams, loadType, textureCacheLevel)

    std::string runtimeCallPath;
    PictureSize drawnAt;
    Handle<RawImage> rawImage;
    Callback finishCallback;
    State currentState = State::Initialize;
    Orientation currentOrientation = Orientation::None;
    RoutineHandle currentEnumerator;
    Tween fadeTweener;
    bool isFading = true;
    bool isSetupMessages = false;
    bool playFadeWhenEnabled = false;
};

} // namespace Orvel
